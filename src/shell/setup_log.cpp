#include "shell/setup_log.h"

namespace zuv::shell {

FileLog::FileLog(sys::System& system, const std::string& path)
    : file_(system.OpenFile(path, sys::FileAccess::Write, sys::FileShare::DenyWrite, sys::FileCreate::CreateAlways)) {}

void FileLog::Write(const std::string& line) {
    if (!file_) return;
    const std::string text = line + "\r\n";
    // A log that cannot be written must not end the run it describes.
    file_->Write(text.data(), text.size());
}

}  // namespace zuv::shell
