// The terminate handler of the shipped Windows programs (linked into
// install.exe and uninstaller.exe of the size-built i686 build only).
//
// libstdc++'s default handler, __gnu_cxx::__verbose_terminate_handler,
// writes the demangled type of the exception that escaped before it
// aborts. Its demangler and the printf engine that comes with it are about
// 70 KB of a program that must stay within 320 KiB, and a GUI program has
// no console to show that text on. Defining the function here replaces the
// library's: a static link takes an archive member only for a symbol that
// is still undefined, so vterminate.o (and with it the demangler) is never
// pulled in. The library's default handler variable points here, and
// std::terminate still ends in abort, as it would with a libstdc++ built
// without the verbose handler. The exception's message is kept, for a log
// that catches standard error.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    static bool terminating = false;
    if (terminating) {
        std::fputs("terminate called recursively\n", stderr);
        std::abort();
    }
    terminating = true;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            std::fputs("terminate called after throwing an exception\n  what():  ", stderr);
            std::fputs(error.what(), stderr);
            std::fputs("\n", stderr);
        } catch (...) {
            std::fputs("terminate called after throwing an exception\n", stderr);
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

}  // namespace __gnu_cxx
