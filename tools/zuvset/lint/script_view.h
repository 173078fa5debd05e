// The script as zuvset lint sees it: what the setup program reads from it,
// through the same reader over the platform's profile functions, and its
// text, for what that reading hides: values cut at 1023 characters, keys
// past the 8192-byte list of a section, a key name written twice.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/script_look.h"
#include "shell/setup_state.h"
#include "sys/exception.h"
#include "sys/ini_text.h"
#include "sys/system.h"

namespace zuv::lint {

// The script file cannot be read at all.
class ScriptReadError : public Exception {
public:
    using Exception::Exception;
};

// A list section and the list of the setup state it fills.
struct ListSection {
    const char* name;
    std::vector<std::string> shell::SetupState::*entries;
};

// In the order the reader reads them.
extern const std::vector<ListSection> ListSections;

struct ScriptView {
    shell::SetupState state;
    shell::ScriptLook look;
    sys::IniText text;
    // Per list section, the key names the reader sees, one per entry of the
    // section's list.
    std::map<std::string, std::vector<std::string>> readKeys;

    // The value of key as written (quotes around it removed), whatever its
    // length; nothing when the key is not there.
    std::optional<std::string> WrittenValue(const std::string& section, const std::string& key) const;
    // Where entry index of a list section stands: its key and value.
    std::string EntryPlace(const std::string& section, std::size_t index) const;
};

// Reads the script at path (a Windows path on the platform's files).
// Raises ScriptReadError when there is no such file or it cannot be read.
ScriptView ReadScript(sys::System& system, const std::string& path);

}  // namespace zuv::lint
