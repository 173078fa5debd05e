# Cross build for 32-bit Windows with MinGW's posix thread model: the test
# suites and test tools as 32-bit programs, beside the shipped ones.
set(ZUV_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
