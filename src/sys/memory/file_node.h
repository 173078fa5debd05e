// The directory tree of the memory machine: every file and directory with
// its stored name, attributes and DOS time, and the open handles of a file
// (whose sharing modes decide whether another open is allowed).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::sys {

struct OpenHandle {
    FileAccess access;
    FileShare share;
};

struct FileContent {
    std::vector<std::uint8_t> bytes;
    std::uint32_t lastWrite = 0;  // DOS date and time, local
    std::list<OpenHandle> handles;
    std::optional<ShellLink> link;  // set when the file was saved as a shell link
};

struct FileNode {
    std::string name;  // as created
    bool directory = false;
    std::uint32_t attributes = 0;  // without the directory bit
    bool changesDenied = false;    // a directory whose entries cannot be created, replaced or removed
    bool privateAccess = false;    // a directory only SYSTEM, the Administrators and its maker may open
    bool reparsePoint = false;     // a junction or symbolic link (what it leads to is not modelled)
    std::shared_ptr<FileContent> content = std::make_shared<FileContent>();
    // Keyed by the upper-cased name, so lookups ignore case and listings
    // come in the order NTFS gives.
    std::map<std::string, std::unique_ptr<FileNode>> children;

    // What GetAttributes reports.
    std::uint32_t ReportedAttributes() const;
    FileNode* Child(const std::string& name) const;
};

// Whether an open with access and share may join the handles already open.
bool SharingAllows(const std::list<OpenHandle>& handles, FileAccess access, FileShare share);

}  // namespace zuv::sys
