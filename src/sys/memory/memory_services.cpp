// Profiles, registry, shell and the ending of Windows on the memory machine.
#include <array>

#include "sys/ascii.h"
#include "sys/memory/memory_system.h"

namespace zuv::sys {

namespace {

// The privileges a token of this machine knows by name.
constexpr std::array KnownPrivileges = {
    "SeShutdownPrivilege", "SeRemoteShutdownPrivilege", "SeBackupPrivilege", "SeRestorePrivilege",
    "SeDebugPrivilege",    "SeSystemtimePrivilege",     "SeChangeNotifyPrivilege",
};

// Case is ignored, so "seshutdownprivilege" matches the first entry. SetPrivilege asks here before
// it logs or stores anything, so an unknown name leaves no trace in the machine.
bool IsKnownPrivilege(const std::string& name) {
    for (const char* known : KnownPrivileges) {
        if (EqualsIgnoringCase(name, known)) return true;
    }
    return false;
}

// ShellExecute's answer for a file that is not there.
constexpr std::intptr_t FileNotFoundResult = 2;
// What Windows returns for a started program (anything above 32 is success).
constexpr std::intptr_t StartedResult = 33;

}  // namespace

std::string MemorySystem::GetProfileString(const std::string& file, const std::string& section,
                                           const std::string& key, const std::string& defaultValue,
                                           std::size_t bufferSize) {
    return profiles_.GetString(file, section, key, defaultValue, bufferSize);
}

std::vector<std::string> MemorySystem::GetProfileKeys(const std::string& file, const std::string& section) {
    return profiles_.GetKeys(file, section);
}

bool MemorySystem::WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                                      const std::string& value) {
    // The fault is taken before the profile is touched, so an injected failure leaves the old
    // contents in place. It is matched against the file as the caller named it, not against its
    // full path.
    if (TakeFault(Fault::ProfileWrite, file)) return false;
    return profiles_.WriteString(file, section, key, value);
}

bool MemorySystem::EraseProfileSection(const std::string& file, const std::string& section) {
    if (TakeFault(Fault::ProfileWrite, file)) return false;
    return profiles_.EraseSection(file, section);
}

bool MemorySystem::CreateRegistryKey(const std::string& key) {
    // TakeFault has already set Error::Injected when it returns true, so a plain false is enough
    // here. Calling Fail as well would overwrite that error.
    if (TakeFault(Fault::RegistryWrite, key)) return false;
    const Error error = registry_.CreateKey(key);
    // The registry tree hands its result back as an Error, and this turns it into the machine's
    // bool and last error. On success the short circuit skips Fail, so an earlier last error stays
    // until ClearLastError.
    return error == Error::None || Fail(error);
}

bool MemorySystem::SetRegistryString(const std::string& key, const std::string& name, const std::string& value) {
    if (TakeFault(Fault::RegistryWrite, key)) return false;
    const Error error = registry_.SetString(key, name, value);
    return error == Error::None || Fail(error);
}

bool MemorySystem::SetRegistryDword(const std::string& key, const std::string& name, std::uint32_t value) {
    if (TakeFault(Fault::RegistryWrite, key)) return false;
    const Error error = registry_.SetDword(key, name, value);
    return error == Error::None || Fail(error);
}

std::optional<std::string> MemorySystem::GetRegistryString(const std::string& key, const std::string& name) {
    auto value = registry_.GetString(key, name);
    // Whatever made the tree give no value, the caller sees the one error FileNotFound along with
    // the empty result.
    if (!value) Fail(Error::FileNotFound);
    return value;
}

std::optional<std::uint32_t> MemorySystem::GetRegistryDword(const std::string& key, const std::string& name) {
    auto value = registry_.GetDword(key, name);
    if (!value) Fail(Error::FileNotFound);
    return value;
}

bool MemorySystem::DeleteRegistryKey(const std::string& key) {
    if (TakeFault(Fault::RegistryWrite, key)) return false;
    const Error error = registry_.DeleteKey(key);
    return error == Error::None || Fail(error);
}

// The link is written through OpenFile, so an armed Create fault, a read-only file, a directory
// under DenyChanges and a sharing conflict each stop it as they would any new file.
bool MemorySystem::SaveShellLink(const std::string& linkFile, const ShellLink& link) {
    auto file = OpenFile(linkFile, FileAccess::Write, FileShare::Exclusive, FileCreate::CreateAlways);
    if (!file) return false;
    // The bytes only stand for a link; the link itself is kept beside them.
    const std::string bytes = "L\n" + link.path + "\n" + link.workingDirectory + "\n" + link.iconLocation + "," +
                              std::to_string(link.iconIndex) + "\n";
    // By now the file exists and OpenFile has dropped any link it held. A short write therefore
    // leaves a file without a link, for which LoadShellLink reports Error::Other.
    if (file->Write(bytes.data(), bytes.size()) != bytes.size()) return false;
    // Walk takes only full paths, hence GetFullPath for a relative name. The node is there because
    // OpenFile has just made or emptied it. The link has to be set after that call, which resets
    // it.
    Walk(GetFullPath(linkFile))->content->link = link;
    return true;
}

// This looks straight at the node and opens no handle, so neither sharing modes nor Read faults
// play a part.
std::optional<ShellLink> MemorySystem::LoadShellLink(const std::string& linkFile) {
    Location location;
    if (!Locate(linkFile, location)) return std::nullopt;
    if (!location.node || location.node->directory) {
        Fail(Error::FileNotFound);
        return std::nullopt;
    }
    // An ordinary file is found but carries no link: the error is set here and the empty optional
    // is returned below.
    if (!location.node->content->link) Fail(Error::Other);
    return location.node->content->link;
}

std::intptr_t MemorySystem::ShellOpen(const std::string& file, const std::string& parameters,
                                      const std::string& directory, int showCommand) {
    // The request is logged before the file is looked up, so Launches also lists the ones that
    // fail.
    launches_.push_back({file, parameters, directory, showCommand});
    // A name without a directory is looked for in the given working directory.
    std::string path = file;
    if (file.find_first_of("\\/:") == std::string::npos && !directory.empty()) {
        // The separator is added only when the directory lacks one: "C:\APP" and "RUN.EXE" give
        // "C:\APP\RUN.EXE", while "C:\" gives "C:\RUN.EXE". The log keeps the name as it was
        // passed.
        path = directory + (directory.ends_with("\\") ? "" : "\\") + file;
    }
    const auto attributes = file.empty() ? std::nullopt : GetAttributes(path);
    if (!attributes || (*attributes & attr::Directory)) {
        // This replaces the error GetAttributes may have set, such as PathNotFound, so it agrees
        // with the result returned below.
        Fail(Error::FileNotFound);
        return FileNotFoundResult;
    }
    return StartedResult;
}

bool MemorySystem::SetPrivilege(const std::string& name, bool enable) {
    // Both refusals come before the log entry, so PrivilegeChanges holds accepted calls only.
    // Accepted calls are logged even when the privilege already had that state.
    if (!accessTokens_) return Fail(Error::NotSupported);
    if (!IsKnownPrivilege(name)) return Fail(Error::Other);
    privilegeChanges_.push_back({name, enable});
    if (enable) {
        // Names are stored in upper case because PrivilegeEnabled looks them up that way, whatever
        // case either caller used.
        enabledPrivileges_.insert(UpperAscii(name));
    } else {
        enabledPrivileges_.erase(UpperAscii(name));
    }
    return true;
}

bool MemorySystem::PrivilegeEnabled(const std::string& name) const {
    return enabledPrivileges_.contains(UpperAscii(name));
}

bool MemorySystem::ExitWindows(std::uint32_t flags) {
    // Without the shutdown privilege a machine with access tokens refuses.
    if (accessTokens_ && !PrivilegeEnabled("SeShutdownPrivilege")) return Fail(Error::AccessDenied);
    if (refuseExit_) return Fail(Error::AccessDenied);
    // Only accepted requests reach the log, so a test can take an empty ExitRequests to mean that
    // nothing got through. Both refusals above give AccessDenied.
    exitRequests_.push_back(flags);
    return true;
}

}  // namespace zuv::sys
