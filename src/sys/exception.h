// The roots of the errors this system raises, and the platform's own file
// and stream errors. Each carries only its message.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zuv {

// What both roots below share: the message, nothing else.
class MessageException : public std::exception {
public:
    explicit MessageException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// An error the user is told about: a file that cannot be opened, a damaged
// archive, a failed registry write. The forms catch it where it can happen.
class Exception : public MessageException {
public:
    using MessageException::MessageException;
};

// A fault of the program itself or of what it stands on: a call out of
// order, an index out of range, a window Windows would not create. Not an
// Exception, so the handlers for those let it pass; event dispatch shows it
// as any std::exception. Not std::logic_error or std::runtime_error either:
// that family keeps its message in libstdc++'s old copy-on-write string,
// whose code would take about 50 KB of install.exe (cmake/ZuvShipped.cmake;
// tests/app/size.test.sh keeps src/ from naming that family).
class Fault : public MessageException {
public:
    using MessageException::MessageException;
};

}  // namespace zuv

namespace zuv::sys {

// "Cannot open file <path>"
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// "Cannot create file <path>"
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A directory that cannot be created, or another failed file-system call.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A stream that delivered fewer bytes than required.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A stream that accepted fewer bytes than given (disk full, for one).
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace zuv::sys
