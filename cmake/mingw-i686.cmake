# Cross build of the 32-bit Windows DLLs, the deliverables, and of their
# test programs, which run under 32-bit wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingwTarget i686-w64-mingw32)
set(wineLoaderNames wine)
set(windowsWineArch win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
