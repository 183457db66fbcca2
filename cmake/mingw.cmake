# What both Windows cross builds share: the mingw-w64 compilers of the
# posix thread model (so std::thread and std::mutex exist), looked up for
# the target that the including toolchain file names, and wine to run the
# test programs.
#
#   set(mingwTarget <triple>) and set(wineLoaderNames <names>) first.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${mingwTarget}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTarget}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTarget}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The launcher's toolkit, built for this target by scripts/build-wxmsw. The
# toolkit's CMake module looks for wx-config and the headers under the find
# root only; wx-config is told where its prefix stands now, since it names
# the folder it was installed into.
set(wxMswPrefix ${CMAKE_CURRENT_LIST_DIR}/../build-wxmsw/${mingwTarget})
if(EXISTS ${wxMswPrefix}/bin/wx-config)
  get_filename_component(wxMswPrefix ${wxMswPrefix} REALPATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${wxMswPrefix})
  set(wxWidgets_CONFIG_OPTIONS --prefix=${wxMswPrefix})
endif()

# Without wine the DLLs still build; only the test programs cannot run.
# Debian keeps the loaders of both word sizes in /usr/lib/wine; its `wine`
# script picks the 32-bit one whenever that is installed, even where the
# kernel cannot run it, so each build names its own loader.
find_program(wineProgram NAMES ${wineLoaderNames} PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(wineProgram NAMES ${wineLoaderNames})
if(wineProgram)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${wineProgram})
endif()
