// The archive component's exceptions, each with the message the user reads.
#pragma once

#include <string>

#include "sys/exception.h"

namespace zuv::archive {

// ExpandMember turns this into EInvalidKey for a locked member, so from there it reaches the
// caller for unlocked members, where the key cannot be the cause.
class ELZHBadDecodeTable : public Exception {
public:
    ELZHBadDecodeTable() : Exception("Bad decode table in archive!") {}
};

class EUnableToCompress : public Exception {
public:
    EUnableToCompress() : Exception("Could not compress data") {}
};

// Raised before the target is created; members expanded earlier in the walk stay on disk.
class EInsufficientDiskSpace : public Exception {
public:
    explicit EInsufficientDiskSpace(const std::string& targetPath)
        : Exception("Not enough disk space to expand " + targetPath) {}
};

class EUnrecognizedCompressionMethod : public Exception {
public:
    explicit EUnrecognizedCompressionMethod(const std::string& id)
        : Exception("Unrecognized compression method: \"" + id + "\" in header") {}
};

class EInvalidHeaderArchiveType : public Exception {
public:
    EInvalidHeaderArchiveType() : Exception("Archive type must be caMulti") {}
};

// The default message is for a wrong signature; the other constructor serves bad record fields and
// names that would leave the target directory.
class EInvalidHeader : public Exception {
public:
    EInvalidHeader() : Exception("Can't recognize compressed file header") {}
    // A record whose fields make no sense says which field is wrong.
    explicit EInvalidHeader(const std::string& message) : Exception(message) {}
};

// The expanded file is kept when this is raised during a walk, unlike with EInvalidKey.
class EBadChecksum : public Exception {
public:
    EBadChecksum() : Exception("Bad checksum during expansion -- data may be invalid") {}
};

class EInvalidKey : public Exception {
public:
    EInvalidKey() : Exception("File locked -- valid key required") {}
};

}  // namespace zuv::archive
