// The root of every error this system raises, and the platform's own file
// and stream errors. Each carries only the message the user reads.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zuv {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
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
