/*
 * Reads a script both as the setup program does, into its state and key lists, and as plain text
 * with the values at full length. ReadScript fills the whole view; WrittenValue and EntryPlace
 * then answer from it without going back to the file.
 */
#include "lint/script_view.h"

#include <limits>

#include "lint/finding.h"
#include "shell/ini_values.h"
#include "shell/install_script.h"

namespace zuv::lint {

const std::vector<ListSection> ListSections = {
    {shell::DirectoriesSection, &shell::SetupState::DirectoryEntries},
    {shell::FilesSection, &shell::SetupState::FileEntries},
    {shell::DesktopSection, &shell::SetupState::ShortcutEntries},
    {shell::IniSetupSection, &shell::SetupState::IniEntries},
    {shell::WorkStationSection, &shell::SetupState::WorkstationFileEntries},
};

std::optional<std::string> ScriptView::WrittenValue(const std::string& section, const std::string& key) const {
    const auto value = text.Find(section, key);
    if (!value) return std::nullopt;
    // The largest possible limit keeps long values whole.
    return sys::ValueAsDelivered(*value, std::numeric_limits<std::size_t>::max());
}

std::string ScriptView::EntryPlace(const std::string& section, std::size_t index) const {
    // An entry and its key share one index; at() throws for a section or index that was not read.
    const std::string& key = readKeys.at(section).at(index);
    return Place(section, key, WrittenValue(section, key).value_or(""));
}

ScriptView ReadScript(sys::System& system, const std::string& path) {
    const auto file = system.OpenFile(path, sys::FileAccess::Read, sys::FileShare::DenyNone,
                                      sys::FileCreate::OpenExisting);
    // Tested before the size is asked for, and the error is fetched before another call can
    // replace it.
    if (!file) throw ScriptReadError(path + ": " + sys::ErrorText(system.LastError()));
    std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
    file->ReadExact(bytes.data(), bytes.size());

    ScriptView view;
    view.text = sys::IniText(bytes);
    shell::ReadInstallScript(system, path, view.state, view.look);
    const shell::IniReader reader(system, path);
    for (const auto& section : ListSections) view.readKeys[section.name] = reader.ReadKeys(section.name);
    return view;
}

}  // namespace zuv::lint
