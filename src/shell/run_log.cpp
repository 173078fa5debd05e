/*
 * Writes log lines through one file handle; while that is null, before Open or after it fails,
 * Line drops its text.
 */
#include "shell/run_log.h"

namespace zuv::shell {

bool RunLog::Open(sys::System& system, const std::string& file) {
    file_ = system.OpenFile(file, sys::FileAccess::Write, sys::FileShare::DenyWrite, sys::FileCreate::CreateAlways);
    return file_ != nullptr;
}

void RunLog::Line(const std::string& text) {
    if (!file_) return;
    const std::string line = text + "\r\n";
    file_->Write(line.data(), line.size());
}

}  // namespace zuv::shell
