/*
 * Opens a file with writers shut out, sizes a buffer from the file's length and fills it in one
 * exact read.
 */
#include "ui/file_reading.h"

#include "sys/exception.h"
#include "sys/system.h"

namespace zuv::ui {

std::vector<std::uint8_t> ReadWholeFile(sys::System& files, const std::string& path) {
    auto file = files.OpenFile(path, sys::FileAccess::Read, sys::FileShare::DenyWrite, sys::FileCreate::OpenExisting);
    if (!file) {
        throw sys::EFOpenError("Cannot open file \"" + path + "\"");
    }
    // A negative size is treated as a read failure; it must not reach the conversion to size_t
    // below.
    const std::int64_t size = file->Size();
    if (size < 0) {
        throw sys::EReadError("Cannot read file \"" + path + "\"");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file->ReadExact(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace zuv::ui
