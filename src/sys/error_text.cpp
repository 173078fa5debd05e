/*
 * Turns an error code into an English sentence without a final full stop, by a plain switch that
 * touches no state. The switch has no default label, which lets a compiler warn about an
 * enumerator that nobody handled.
 */
#include "sys/system.h"

namespace zuv::sys {

std::string ErrorText(Error error) {
    switch (error) {
    case Error::None: return "The operation completed successfully";
    case Error::FileNotFound: return "The system cannot find the file specified";
    case Error::PathNotFound: return "The system cannot find the path specified";
    case Error::AccessDenied: return "Access is denied";
    case Error::SharingViolation: return "The file is being used by another process";
    case Error::AlreadyExists: return "The file or directory already exists";
    case Error::DirectoryNotEmpty: return "The directory is not empty";
    case Error::DiskFull: return "There is not enough space on the disk";
    case Error::InvalidName: return "The file name, directory name or volume label syntax is incorrect";
    case Error::NotSupported: return "The request is not supported on this system";
    case Error::DeviceError: return "The request could not be performed because of an I/O device error";
    case Error::Injected: return "A fault was injected for a test";
    case Error::Other: break;
    }
    // Error::Other ends here, and so does a value that matches no case, so the result is never
    // empty.
    return "The operation failed";
}

}  // namespace zuv::sys
