# Cross build for 32-bit Windows: the shipped programs. MinGW's win32 thread
# model: install.exe and uninstaller.exe start no thread, and the posix
# model would link winpthread (about 32 KB) into them for the runtime's few
# locks. g++ 12 has no std::thread in this model, so the test suites, which
# need it, are built with mingw-i686-posix.cmake, which sets
# ZUV_MINGW_THREADS before it includes this file.
if(NOT ZUV_MINGW_THREADS)
  set(ZUV_MINGW_THREADS win32)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${ZUV_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${ZUV_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
