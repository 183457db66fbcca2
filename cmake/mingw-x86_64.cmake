# Cross build of 64-bit Windows DLLs and test programs, for testing only:
# 64-bit wine runs wherever the native build does, also on machines that
# cannot run 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingwTarget x86_64-w64-mingw32)
set(wineLoaderNames wine64)
set(windowsWineArch win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
