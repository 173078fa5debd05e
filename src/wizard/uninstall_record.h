// What an installation leaves for the separate uninstaller: the record
// "uninstall.cfg" in the installation directory (an INI file, read and
// changed by the rules of the private-profile functions, every change
// reaching the file at once) and the entry in the registry's list of
// installed software that starts "uninstaller.exe" with the product title.
//
// The record's sections:
//   [Program]  Title=<product title>            other keys of an earlier record are kept
//   [UNINS]    <path or pattern>=               files to remove ("*.*", "name.*" patterns)
//   [Folders]  <directory>=                     program folders that were made
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/ini_text.h"
#include "sys/system.h"
#include "wizard/shortcut_layout.h"

namespace zuv::wizard {

inline constexpr const char* UninstallRecordName = "uninstall.cfg";
inline constexpr const char* UninstallerName = "uninstaller.exe";

// The registry key below HKEY_LOCAL_MACHINE for a product; a "\" in the
// title makes it a deeper key.
std::string UninstallKey(const std::string& title);

// What the Add/Remove Programs entry shows of an installation beyond its
// name and command.
struct InstalledProduct {
    std::uint64_t writtenBytes = 0;  // the files the installation wrote
    std::string displayIcon;         // the program it launched (its icon is shown); empty: none
};

// The engine calls OpenRecord once, then RecordFile and RecordFolder any
// number of times, then CloseRecord, then at most one WriteUninstallEntry.
// A failed write raises EProfileWriteError naming the record file, a failed
// registry write ERegistryError naming the key; what was written before stays.
//
// The record file stays open while the record is, and a change writes only
// the part of the text from the first byte that differs, so that a record
// of thousands of files costs one write each, not a read and a rewrite of
// the whole file each.
class UninstallRecord {
public:
    explicit UninstallRecord(sys::System& system) : system_(system) {}

    // Starts the record directory + "\uninstall.cfg": an earlier record there
    // loses its file and folder lists, then the title and the two patterns
    // covering the directory are written.
    void OpenRecord(const std::string& directory, const std::string& title);
    // A path recorded twice, or in another letter case, stays one key.
    void RecordFile(const std::string& path);
    void RecordFolder(const std::string& directory);
    // The keys of one shortcut, from the values the shortcut maker was given.
    void RecordShortcut(const ShortcutLayout& layout);
    void CloseRecord();

    // Writes the Add/Remove Programs entry when installDir holds the
    // uninstaller; without it nothing is written.
    void WriteUninstallEntry(const std::string& installDir, const std::string& title,
                             const InstalledProduct& product);

private:
    void Write(const std::string& section, const std::string& key, const std::string& value);
    // The text as it is now, into the file.
    void Save();
    void SetString(const std::string& key, const std::string& name, const std::string& value);
    void SetDword(const std::string& key, const std::string& name, std::uint32_t value);
    void RequireOpen() const;

    sys::System& system_;
    std::string file_;  // empty while the record is closed
    sys::IniText text_;
    std::string saved_;  // the text as its last change reached the file
    std::unique_ptr<sys::File> stream_;
    std::size_t fileSize_ = 0;  // bytes in the open file
    std::size_t sameUpTo_ = 0;  // the open file holds saved_ up to here
};

// A record as the uninstaller reads it back: the title and both lists in
// file order, read by the rules of the profile functions but without their
// limit on the length of a key list, so no recorded file is lost however
// many there are.
struct RecordedInstallation {
    std::string title;
    std::vector<std::string> files;    // "UNINS": paths and patterns
    std::vector<std::string> folders;  // "Folders": program folders
};

// Reads the record file; nothing when it cannot be opened or read (the
// reason is the system's LastError).
std::optional<RecordedInstallation> ReadUninstallRecord(sys::System& system, const std::string& file);

}  // namespace zuv::wizard
