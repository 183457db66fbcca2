# What Windows and a user see of the launcher's program file before it
# runs: an image of the build's machine that imports no DLL beyond the
# system's (the toolkit and the compiler runtime are linked in), whose
# resources are its icon group IDI_ICON1 with its icons and its version
# record, and no manifest.
#
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<exe> -DFORMAT=<pei-i386|pei-x86-64> -P CheckProgramImage.cmake

cmake_minimum_required(VERSION 3.20)

foreach(variable OBJDUMP PROGRAM FORMAT)
  if(NOT ${variable})
    message(FATAL_ERROR "set -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()

set(failures "")
if(NOT dump MATCHES "file format ${FORMAT}\n")
  string(APPEND failures "not a ${FORMAT} image\n")
endif()
if(NOT dump MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
  string(APPEND failures "not a Windows GUI program\n")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SystemImports.cmake)
check_system_imports(failures "${dump}" kernel32.dll msvcrt.dll ntdll.dll user32.dll advapi32.dll gdi32.dll
                     comdlg32.dll comctl32.dll shell32.dll shlwapi.dll ole32.dll oleaut32.dll rpcrt4.dll
                     winspool.drv winmm.dll version.dll uxtheme.dll oleacc.dll)

# The resource types at the directory's first level: icons (3), icon groups
# (14), version records (16); a manifest would be 24.
string(REGEX MATCHALL "\n[0-9a-f]+   Entry: ID: 0x[0-9a-f]+" typeEntries "${dump}")
set(types "")
foreach(entry IN LISTS typeEntries)
  string(REGEX REPLACE ".* " "" type "${entry}")
  math(EXPR type "${type}")
  list(APPEND types ${type})
endforeach()
list(SORT types COMPARE NATURAL)
if(NOT types STREQUAL "3;14;16")
  string(APPEND failures "resource types ${types}, not 3;14;16 (icons, the icon group, the version)\n")
endif()
if(NOT dump MATCHES "Entry: name: [^\n]*: IDI_ICON1,")
  string(APPEND failures "no icon group named IDI_ICON1\n")
endif()

if(failures)
  message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
message(STATUS "${PROGRAM}: a GUI program importing only system DLLs, with its icon group and version record")
