#include "shell/file_utils.h"

#include <string>
#include <vector>

#include "shell/path_parts.h"
#include "sys/ascii.h"
#include "sys/exception.h"

namespace zuv::shell {

namespace {

// A name in the directory (which ends in a backslash) that no entry bears
// yet, for a copy that replaces a file once it is whole; empty when every
// one is taken.
std::string FreeName(sys::System& system, const std::string& directory) {
    for (unsigned number = 0; number < 10000; ++number) {
        std::string name = directory + "~ZUV" + sys::ZeroPadded(number, 4) + ".TMP";
        if (!system.GetAttributes(name)) return name;
    }
    return {};
}

}  // namespace

bool DirectoryExists(sys::System& system, const std::string& path) {
    const auto attributes = system.GetAttributes(path);
    return attributes && (*attributes & sys::attr::Directory);
}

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

CopiedFile CopyFileTo(sys::System& system, const std::string& source, const std::string& destination) {
    // The destination is always a directory, even when a file of the user's
    // bears its name: that file is never taken for the target, so a
    // directory that could not be made costs the copy, not the user's file.
    std::string directory = system.GetFullPath(destination);
    if (directory.empty()) directory = destination;
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    const std::string target = directory + ExtractFileName(source);

    auto input = system.OpenFile(source, sys::FileAccess::Read, sys::FileShare::DenyWrite,
                                 sys::FileCreate::OpenExisting);
    if (!input) throw sys::EFOpenError("Cannot open file " + source);
    // A file already there is replaced only by a whole copy: the copy is
    // written under a name of its own beside it and takes the target's name
    // at the end, so a copy that fails (a full disk, a failing medium)
    // leaves that file as it was. A directory or a read-only file there
    // cannot be replaced at all.
    const auto existing = system.GetAttributes(target);
    if (existing && (*existing & (sys::attr::Directory | sys::attr::ReadOnly))) {
        throw sys::EFCreateError("Cannot create file " + target);
    }
    const std::string copy = existing ? FreeName(system, directory) : target;
    auto output = copy.empty() ? nullptr
                               : system.OpenFile(copy, sys::FileAccess::Write, sys::FileShare::Exclusive,
                                                 sys::FileCreate::CreateAlways);
    if (!output) throw sys::EFCreateError("Cannot create file " + target);

    const std::int64_t size = input->Size();
    std::vector<char> buffer(CopyChunkSize);
    std::uint64_t written = 0;
    bool writesTaken = true;
    // A read reports no failure of its own: one that fails comes back
    // short, with the reason left as the last error.
    system.ClearLastError();
    for (std::size_t got; (got = input->Read(buffer.data(), buffer.size())) > 0; written += got) {
        if (output->Write(buffer.data(), got) != got) {
            writesTaken = false;
            break;
        }
    }
    const sys::Error reason = system.LastError();
    // A file that ends before its size (a medium or share that lost it
    // midway) is no whole copy either. No partial copy stays behind.
    if (!writesTaken || reason != sys::Error::None || written != static_cast<std::uint64_t>(size)) {
        output.reset();
        system.DeleteFile(copy);
        if (!writesTaken) throw sys::EWriteError("Cannot write file " + target + ": " + sys::ErrorText(reason));
        throw sys::EReadError("Cannot read file " + source + ": " +
                              (reason != sys::Error::None ? sys::ErrorText(reason) : "it ended before its last byte"));
    }
    output.reset();
    if (copy == target || system.RenameReplacing(copy, target)) return {written, {}};
    // A file in use (a running program, a loaded DLL) cannot be replaced
    // now: Windows puts the whole copy in its place when it next starts.
    const sys::Error refusal = system.LastError();
    if ((refusal == sys::Error::SharingViolation || refusal == sys::Error::AccessDenied) &&
        system.ReplaceAtRestart(copy, target)) {
        return {written, copy};
    }
    system.DeleteFile(copy);
    throw sys::EFCreateError("Cannot create file " + target + ": " + sys::ErrorText(refusal));
}

}  // namespace zuv::shell
