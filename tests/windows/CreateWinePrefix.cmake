# Creates the build's own wine prefix once, before any test program runs in
# it: wine would otherwise build it inside the first test, which then takes
# several seconds longer, and two tests started together would race to build
# it. The test programs reach the libraries through drive Z:, so the prefix
# must map it to the Unix root.
#
#   cmake -DWINE=<wine loader> -DWINESERVER=<wineserver> -DPREFIX=<dir> -P CreateWinePrefix.cmake
# with WINEPREFIX, WINEARCH and WINEDEBUG set as for the tests. The loader is
# the one of the build's word size: Debian's wineboot script would start the
# 32-bit one even for a 64-bit prefix.

cmake_minimum_required(VERSION 3.20)

foreach(variable WINE WINESERVER PREFIX)
  if(NOT ${variable})
    message(FATAL_ERROR "set -D${variable}=...")
  endif()
endforeach()

# system.reg is written last, when the first wineserver of the prefix exits.
if(NOT EXISTS "${PREFIX}/system.reg")
  message(STATUS "creating the wine prefix ${PREFIX}")
  execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE booted)
  if(NOT booted EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${booted}) for ${PREFIX}")
  endif()
  execute_process(COMMAND ${WINESERVER} --wait)
  if(NOT EXISTS "${PREFIX}/system.reg")
    message(FATAL_ERROR "wine left ${PREFIX} incomplete")
  endif()
endif()

if(NOT IS_SYMLINK "${PREFIX}/dosdevices/z:")
  message(FATAL_ERROR "${PREFIX} has no drive Z:")
endif()
file(READ_SYMLINK "${PREFIX}/dosdevices/z:" driveZ)
if(NOT driveZ STREQUAL "/")
  message(FATAL_ERROR "drive Z: of ${PREFIX} is ${driveZ}, not /")
endif()
message(STATUS "wine prefix ${PREFIX} is ready")
