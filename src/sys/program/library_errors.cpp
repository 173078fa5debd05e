// How libstdc++ reports its misuse in the shipped Windows programs (linked
// into install.exe and uninstaller.exe of the size-built i686 build only).
//
// The library's containers and strings throw through these functions (an
// index beyond the end in at(), a length beyond max_size()). The library's
// own versions throw std::logic_error's family, whose members keep their
// message in the old copy-on-write std::string: linking them brings that
// whole string class along, about 50 KB of a program that must stay within
// 320 KiB. Defined here, these take the library's place (a static link takes
// an archive member only for a symbol still undefined, and this file defines
// every function of that member, so it is never taken). The std::bad_*
// errors are thrown as the library throws them; the others as zuv::Fault
// with the library's message. Nothing in src/ catches the standard family
// by name (tests/app/size.test.sh checks that), so every handler sees the
// same error it would see in the other builds.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

#include "sys/exception.h"

namespace {

// The library's messages use %s, %zu and %% only.
std::string Format(const char* format, std::va_list arguments) {
    std::string text;
    for (const char* at = format; *at != '\0'; ++at) {
        if (at[0] == '%' && at[1] == 's') {
            text += va_arg(arguments, const char*);
            at += 1;
        } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
            text += std::to_string(va_arg(arguments, std::size_t));
            at += 2;
        } else if (at[0] == '%' && at[1] == '%') {
            text += '%';
            at += 1;
        } else {
            text += *at;
        }
    }
    return text;
}

}  // namespace

namespace std {

void __throw_bad_exception() { throw std::bad_exception(); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_bad_cast() { throw std::bad_cast(); }
void __throw_bad_typeid() { throw std::bad_typeid(); }

void __throw_logic_error(const char* message) { throw zuv::Fault(message); }
void __throw_domain_error(const char* message) { throw zuv::Fault(message); }
void __throw_invalid_argument(const char* message) { throw zuv::Fault(message); }
void __throw_length_error(const char* message) { throw zuv::Fault(message); }
void __throw_out_of_range(const char* message) { throw zuv::Fault(message); }
void __throw_runtime_error(const char* message) { throw zuv::Fault(message); }
void __throw_range_error(const char* message) { throw zuv::Fault(message); }
void __throw_overflow_error(const char* message) { throw zuv::Fault(message); }
void __throw_underflow_error(const char* message) { throw zuv::Fault(message); }

void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string message = Format(format, arguments);
    va_end(arguments);
    throw zuv::Fault(std::move(message));
}

}  // namespace std
