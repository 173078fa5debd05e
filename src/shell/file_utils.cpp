#include "shell/file_utils.h"

#include <vector>

#include "shell/path_parts.h"
#include "sys/exception.h"

namespace zuv::shell {

namespace {

bool DirectoryExists(sys::System& system, const std::string& path) {
    const auto attributes = system.GetAttributes(path);
    return attributes && (*attributes & sys::attr::Directory);
}

}  // namespace

bool FileExists(sys::System& system, const std::string& path) {
    const auto attributes = system.GetAttributes(path);
    return attributes && (*attributes & sys::attr::Directory) == 0;
}

void MakeDirectoryPath(sys::System& system, const std::string& path) {
    if (path.empty()) throw sys::EInOutError("Unable to create directory");
    std::string directory = path;
    if (directory.back() == '\\') directory.pop_back();
    const std::string parent = ExtractFilePath(directory);
    if (directory.size() < 3 || DirectoryExists(system, directory) || parent == directory) return;
    MakeDirectoryPath(system, parent);
    system.CreateDirectory(directory);
}

void CopyFileTo(sys::System& system, const std::string& source, const std::string& destination) {
    // The destination is always a directory, even when a file of the user's
    // bears its name: that file is never taken for the target, so a
    // directory that could not be made costs the copy, not the user's file.
    std::string target = system.GetFullPath(destination);
    if (target.empty()) target = destination;
    if (target.empty() || target.back() != '\\') target += '\\';
    target += ExtractFileName(source);

    auto input = system.OpenFile(source, sys::FileAccess::Read, sys::FileShare::DenyWrite,
                                 sys::FileCreate::OpenExisting);
    if (!input) throw sys::EFOpenError("Cannot open file " + source);
    auto output = system.OpenFile(target, sys::FileAccess::Write, sys::FileShare::Exclusive,
                                  sys::FileCreate::CreateAlways);
    if (!output) throw sys::EFCreateError("Cannot create file " + target);

    std::vector<char> buffer(CopyChunkSize);
    std::size_t got = 0;
    do {
        got = input->Read(buffer.data(), buffer.size());
        // A short write (a full disk, a failing medium) must not pass for a
        // copy: the truncated target is removed and the failure raised.
        if (output->Write(buffer.data(), got) != got) {
            output.reset();
            system.DeleteFile(target);
            throw sys::EWriteError("Cannot write file " + target);
        }
    } while (got == buffer.size());
}

}  // namespace zuv::shell
