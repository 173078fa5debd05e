/*
 * Tests the descriptor beneath the stream through the C library.
 */
#include "terminal.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zuv::zuvset {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    // Other character devices, such as NUL, pass too.
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

}  // namespace zuv::zuvset
