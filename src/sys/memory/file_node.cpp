/*
 * Answers questions about the memory machine's file tree without changing it: the attributes a
 * node reports, the child a name stands for, and whether another open is compatible with a file's
 * open handles.
 */
#include "sys/memory/file_node.h"

#include "sys/ascii.h"

namespace zuv::sys {

namespace {

bool Reads(FileAccess access) { return access != FileAccess::Write; }
bool Writes(FileAccess access) { return access != FileAccess::Read; }
// A mode named in neither this test nor LetsWrite shuts out readers and writers alike.
bool LetsRead(FileShare share) { return share == FileShare::DenyWrite || share == FileShare::DenyNone; }
bool LetsWrite(FileShare share) { return share == FileShare::DenyRead || share == FileShare::DenyNone; }

}  // namespace

std::uint32_t FileNode::ReportedAttributes() const {
    const std::uint32_t reparse = reparsePoint ? attr::ReparsePoint : 0;
    if (directory) return attr::Directory | reparse | attributes;
    // Normal is reported only when no other bit is set.
    return attributes == 0 && reparse == 0 ? attr::Normal : attributes | reparse;
}

FileNode* FileNode::Child(const std::string& childName) const {
    const auto found = children.find(UpperAscii(childName));
    return found == children.end() ? nullptr : found->second.get();
}

bool SharingAllows(const std::list<OpenHandle>& handles, FileAccess access, FileShare share) {
    for (const OpenHandle& open : handles) {
        if (Reads(access) && !LetsRead(open.share)) return false;
        if (Writes(access) && !LetsWrite(open.share)) return false;
        // Sharing is checked both ways: an earlier reader also blocks a newcomer whose own mode
        // denies reading.
        if (Reads(open.access) && !LetsRead(share)) return false;
        if (Writes(open.access) && !LetsWrite(share)) return false;
    }
    return true;
}

}  // namespace zuv::sys
