// Profiles, registry, shell links, the shell and the ending of Windows
// through the Windows API.
#include "sys/win32/windows_api.h"

#include <vector>

#include "sys/win32/win32_system.h"

namespace zuv::sys {

namespace {

// Converts from the ANSI code page in two calls: the first only measures, the second fills. Empty
// text returns early because MultiByteToWideChar treats a length of 0 as an error. The length
// leaves out the terminating zero, which std::wstring adds itself.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        // The pointer is still null when the call that should have filled it failed.
        if (pointer_) pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    // For COM calls that hand back an interface through a void**. Use it only while the pointer is
    // null: an interface already held would be overwritten without its Release.
    void** out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// The Windows error inside an HRESULT, for LastError.
unsigned long CodeOf(HRESULT result) {
    // 0x80070005 has the Win32 facility and gives 5, ERROR_ACCESS_DENIED. An HRESULT of another
    // facility holds no Windows error code; it becomes ERROR_INVALID_FUNCTION, which LastError
    // reports as Other.
    return HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : ERROR_INVALID_FUNCTION;
}

// Closes a registry key when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    // For the registry calls that store an opened key. Like ComPtr's out, it is meant for one use,
    // as a second key would replace the first without closing it.
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

int CsidlOf(ShellFolder folder) {
    switch (folder) {
    case ShellFolder::CommonDesktop: return CSIDL_COMMON_DESKTOPDIRECTORY;
    case ShellFolder::CommonStartMenu: return CSIDL_COMMON_STARTMENU;
    case ShellFolder::CommonPrograms: return CSIDL_COMMON_PROGRAMS;
    case ShellFolder::Desktop: return CSIDL_DESKTOPDIRECTORY;
    case ShellFolder::StartMenu: return CSIDL_STARTMENU;
    case ShellFolder::Programs: return CSIDL_PROGRAMS;
    case ShellFolder::ProgramFiles: return CSIDL_PROGRAM_FILES;
    case ShellFolder::Profile: return CSIDL_PROFILE;
    case ShellFolder::Documents: return CSIDL_PERSONAL;
    case ShellFolder::AppData: return CSIDL_APPDATA;
    case ShellFolder::LocalAppData: return CSIDL_LOCAL_APPDATA;
    case ShellFolder::CommonDocuments: return CSIDL_COMMON_DOCUMENTS;
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumeration.
    case ShellFolder::CommonAppData: break;
    }
    return CSIDL_COMMON_APPDATA;
}

}  // namespace

std::string Win32System::GetShellFolder(ShellFolder folder) {
    char path[MAX_PATH + 1] = {};
    // S_FALSE means the shell knows the folder but it does not exist: the
    // shell has none to show.
    const HRESULT result = SHGetFolderPathA(nullptr, CsidlOf(folder), nullptr, SHGFP_TYPE_CURRENT, path);
    // Only S_OK counts. SUCCEEDED would let S_FALSE through as well.
    if (result != S_OK) {
        Fail(result == S_FALSE ? ERROR_PATH_NOT_FOUND : CodeOf(result));
        return "";
    }
    std::string text = path;
    // Removes a closing backslash but keeps that of a drive root: "C:\" has three characters and
    // stays, while "D:\Data\" becomes "D:\Data".
    if (text.size() > 3 && text.back() == '\\') text.pop_back();
    if (text.empty()) Fail(ERROR_PATH_NOT_FOUND);
    return text;
}

// A missing file, section or key gives defaultValue and records no error. The text is cut to
// bufferSize - 1 characters, since the API needs one for the terminating zero: a size of 1024
// returns at most 1023.
std::string Win32System::GetProfileString(const std::string& file, const std::string& section,
                                          const std::string& key, const std::string& defaultValue,
                                          std::size_t bufferSize) {
    if (bufferSize == 0) return "";
    std::string value(bufferSize, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), value.data(),
                                                  static_cast<DWORD>(bufferSize), file.c_str());
    value.resize(length);
    return value;
}

// A null key name makes the API list the section's keys, each ended by a zero. For the keys "a"
// and "bc" the buffer holds a, 0, b, c, 0; start moves from 0 to 2 to 5 and the loop ends. No keys
// and no such section both give an empty list, without an error recorded.
std::vector<std::string> Win32System::GetProfileKeys(const std::string& file, const std::string& section) {
    std::string buffer(KeyListBufferSize, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < length) {
        const std::size_t end = buffer.find('\0', start);
        // The smaller of the two ends keeps a name within the length the API reported.
        names.push_back(buffer.substr(start, std::min<std::size_t>(end, length) - start));
        start = end + 1;
    }
    return names;
}

// An empty value is written as an empty value. It does not delete the key, because c_str() is
// never the null pointer that would ask for that.
bool Win32System::WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                                     const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) ||
           Fail(GetLastError());
}

bool Win32System::EraseProfileSection(const std::string& file, const std::string& section) {
    // With a null key name the API deletes the whole section, its keys included.
    return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str()) || Fail(GetLastError());
}

// Creates missing parent keys too, and succeeds when the key is already there. The handle is
// closed at once: only the key's existence matters here.
bool Win32System::CreateRegistryKey(const std::string& key) {
    RegistryKey created;
    const LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_WRITE, nullptr, created.out(), nullptr);
    // Registry functions return their error code instead of setting GetLastError, so the result
    // itself goes to Fail.
    return result == ERROR_SUCCESS || Fail(static_cast<unsigned long>(result));
}

// Opens the key but does not create it: CreateRegistryKey has to come first, or the call fails
// with the error for a missing key.
bool Win32System::SetRegistryValue(const std::string& key, const std::string& name, unsigned long type,
                                   const void* data, unsigned long size) {
    RegistryKey opened;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, opened.out());
    if (result == ERROR_SUCCESS) {
        result = RegSetValueExA(opened.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    }
    return result == ERROR_SUCCESS || Fail(static_cast<unsigned long>(result));
}

bool Win32System::SetRegistryString(const std::string& key, const std::string& name, const std::string& value) {
    // The size of a REG_SZ value includes its terminating zero, so "abc" is stored with 4 bytes.
    return SetRegistryValue(key, name, REG_SZ, value.c_str(), static_cast<unsigned long>(value.size() + 1));
}

bool Win32System::SetRegistryDword(const std::string& key, const std::string& name, std::uint32_t value) {
    const DWORD data = value;
    return SetRegistryValue(key, name, REG_DWORD, &data, sizeof data);
}

// Asks for the size first and then for the data. A value that grows between the two calls makes
// the second one fail, and that is reported like any other error. A value of another type than the
// one asked for is refused as ERROR_INVALID_DATA.
std::optional<std::string> Win32System::QueryRegistryValue(const std::string& key, const std::string& name,
                                                           unsigned long type) {
    RegistryKey opened;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, opened.out());
    DWORD storedType = 0;
    DWORD size = 0;
    if (result == ERROR_SUCCESS) result = RegQueryValueExA(opened.get(), name.c_str(), nullptr, &storedType, nullptr, &size);
    std::string data(size, '\0');
    if (result == ERROR_SUCCESS) {
        result = RegQueryValueExA(opened.get(), name.c_str(), nullptr, &storedType,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (result != ERROR_SUCCESS || storedType != type) {
        Fail(result == ERROR_SUCCESS ? ERROR_INVALID_DATA : static_cast<unsigned long>(result));
        return std::nullopt;
    }
    // The second call sets size to the bytes it really stored, which may be fewer than the first
    // call announced.
    data.resize(size);
    return data;
}

std::optional<std::string> Win32System::GetRegistryString(const std::string& key, const std::string& name) {
    // Only REG_SZ is accepted, so a REG_EXPAND_SZ value gives nullopt.
    auto data = QueryRegistryValue(key, name, REG_SZ);
    if (data) {
        // The stored size counts the terminating zero.
        const std::size_t zero = data->find('\0');
        // Registry text may be stored without a terminating zero; it is then kept whole.
        if (zero != std::string::npos) data->resize(zero);
    }
    return data;
}

std::optional<std::uint32_t> Win32System::GetRegistryDword(const std::string& key, const std::string& name) {
    const auto data = QueryRegistryValue(key, name, REG_DWORD);
    if (!data || data->size() != sizeof(DWORD)) return std::nullopt;
    DWORD value = 0;
    // Copied byte by byte, because the string's storage need not be aligned for a DWORD.
    std::copy(data->begin(), data->end(), reinterpret_cast<char*>(&value));
    return value;
}

// Deletes the key with all its values and subkeys.
bool Win32System::DeleteRegistryKey(const std::string& key) {
    const LONG result = RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    return result == ERROR_SUCCESS || Fail(static_cast<unsigned long>(result));
}

// COM must be initialised on the calling thread, or CoCreateInstance fails. The link's fields are
// set in memory first, and only Save writes the file.
bool Win32System::SaveShellLink(const std::string& linkFile, const ShellLink& link) {
    ComPtr<IShellLinkA> shellLink;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      shellLink.out());
    // Returns here because the calls below would go through a null pointer.
    if (FAILED(result)) return Fail(CodeOf(result));
    shellLink->SetPath(link.path.c_str());
    shellLink->SetWorkingDirectory(link.workingDirectory.c_str());
    shellLink->SetIconLocation(link.iconLocation.c_str(), link.iconIndex);
    ComPtr<IPersistFile> persist;
    result = shellLink->QueryInterface(IID_IPersistFile, persist.out());
    // IPersistFile takes wide paths only, hence Wide. FALSE writes the file without making it the
    // object's current file.
    if (SUCCEEDED(result)) result = persist->Save(Wide(linkFile).c_str(), FALSE);
    return SUCCEEDED(result) || Fail(CodeOf(result));
}

// Each step runs only if the one before it succeeded, so a single check below covers them all. A
// field whose query fails afterwards stays empty and does not fail the load.
std::optional<ShellLink> Win32System::LoadShellLink(const std::string& linkFile) {
    ComPtr<IShellLinkA> shellLink;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      shellLink.out());
    ComPtr<IPersistFile> persist;
    if (SUCCEEDED(result)) result = shellLink->QueryInterface(IID_IPersistFile, persist.out());
    if (SUCCEEDED(result)) result = persist->Load(Wide(linkFile).c_str(), STGM_READ);
    if (FAILED(result)) {
        Fail(CodeOf(result));
        return std::nullopt;
    }
    std::vector<char> buffer(32768, '\0');
    const auto size = static_cast<int>(buffer.size());
    ShellLink link;
    // SLGP_RAWPATH gives the path as stored, with environment variables left unexpanded.
    if (SUCCEEDED(shellLink->GetPath(buffer.data(), size, nullptr, SLGP_RAWPATH))) link.path = buffer.data();
    // Empties the buffer, so that a query that succeeds without writing text cannot pass on the
    // text of the previous field.
    buffer[0] = '\0';
    if (SUCCEEDED(shellLink->GetWorkingDirectory(buffer.data(), size))) link.workingDirectory = buffer.data();
    buffer[0] = '\0';
    if (SUCCEEDED(shellLink->GetIconLocation(buffer.data(), size, &link.iconIndex))) link.iconLocation = buffer.data();
    return link;
}

std::intptr_t Win32System::ShellOpen(const std::string& file, const std::string& parameters,
                                     const std::string& directory, int showCommand) {
    // The null verb asks for the file type's default action. An empty directory is passed as null,
    // which leaves the current directory in force.
    HINSTANCE result = ShellExecuteA(nullptr, nullptr, file.c_str(), parameters.c_str(),
                                     directory.empty() ? nullptr : directory.c_str(), showCommand);
    const auto code = reinterpret_cast<std::intptr_t>(result);
    // ShellExecute returns a value above 32 for success and an error code otherwise. The code goes
    // back to the caller as well, who has to make the same comparison.
    if (code <= 32) Fail(GetLastError());
    return code;
}

bool Win32System::SetPrivilege(const std::string& name, bool enable) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return Fail(GetLastError());
    }
    // Stays false when the privilege name is unknown, so one check below records the error of
    // either call.
    bool adjusted = false;
    LUID identifier;
    if (LookupPrivilegeValueA(nullptr, name.c_str(), &identifier)) {
        TOKEN_PRIVILEGES wanted;
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Luid = identifier;
        wanted.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
        TOKEN_PRIVILEGES previous;  // 16 bytes: room for the one privilege's former state
        DWORD previousSize = 0;
        adjusted = AdjustTokenPrivileges(token, FALSE, &wanted, sizeof previous, &previous, &previousSize);
    }
    // Must come before CloseHandle, which may change the last error.
    if (!adjusted) Fail(GetLastError());
    CloseHandle(token);
    return adjusted;
}

// True means that the shutdown has been started, not finished: ExitWindowsEx returns while the
// program is still running.
bool Win32System::ExitWindows(std::uint32_t flags) {
    return ExitWindowsEx(flags, 0) || Fail(GetLastError());
}

}  // namespace zuv::sys
