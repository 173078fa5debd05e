/*
 * Walks an archive front to back: the header is read and checked, then each member follows as a
 * record, its name and its coded data. ScanArchiveStream lists the members; ExpandArchiveStream
 * filters them, settles a target path, creates the file and passes it to ExpandIntoTarget, which
 * has ExpandMember decode and test the data. Both walks depend on the stream position: whatever
 * handles a member must leave the stream just past its CompressedSize bytes, or the next record is
 * read from the wrong place.
 */
#include "archive/archiver.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "archive/errors.h"
#include "archive/member_name.h"
#include "sys/ascii.h"
#include "sys/buffered_file.h"
#include "sys/exception.h"

namespace zuv::archive {

namespace {

// Equals the largest ExpandedSize a record can hold, so the space test in ExpandArchiveStream
// cannot fail on it.
constexpr std::int32_t UnlimitedSpace = std::numeric_limits<std::int32_t>::max();
// Bytes per read of a stored member: as large as a file's own buffer, so
// the copy goes straight between the files.
constexpr std::size_t CopyChunk = sys::BufferedFile::DefaultCapacity;

std::int64_t Remaining(sys::Stream& stream) { return stream.Size() - stream.Position(); }

// Needs the stream just behind the member's name. ReadMemberRecord has refused negative sizes by
// then, so the seek cannot go backwards and repeat a record.
void SkipData(sys::Stream& stream, const TCompressedFileRecord& record) {
    stream.Seek(record.CompressedSize, sys::SeekOrigin::Current);
}

// Everything up to and including the last "\" or ":".
std::string DirectoryPart(const std::string& path) {
    const auto cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void CopyStored(sys::Stream& dest, sys::Stream& source, std::int32_t sourceSize) {
    // A negative size copies nothing; cast straight to size_t it would become a huge count.
    // ExpandMember is public and can arrive here without ReadMemberRecord's checks.
    auto left = static_cast<std::size_t>(std::max(sourceSize, 0));
    const std::size_t chunk = std::min(left, CopyChunk);
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(chunk);
    while (left > 0) {
        const std::size_t count = std::min(left, chunk);
        source.ReadExact(buffer.get(), count);
        dest.WriteAll(buffer.get(), count);
        left -= count;
    }
}

void CheckSize(std::int32_t size, const char* what, const std::string& name) {
    if (size < 0) {
        throw EInvalidHeader("Invalid member record for \"" + name + "\": negative " + what + " (" +
                             std::to_string(size) + ")");
    }
}

}  // namespace

void TArchiver::SetTargetPath(const std::string& value) {
    targetPath_ = value;
    // C:\out becomes C:\out\, so a member name can be appended as it is. An empty value stays
    // empty, since a lone "\" would turn relative names into rooted ones.
    if (!targetPath_.empty() && targetPath_.back() != '\\') targetPath_ += '\\';
}

std::unique_ptr<sys::File> TArchiver::OpenArchive(const std::string& archiveFile) {
    auto file = system_.OpenFile(archiveFile, sys::FileAccess::Read, sys::FileShare::Exclusive,
                                 sys::FileCreate::OpenExisting);
    if (!file) {
        throw sys::EFOpenError("Cannot open file " + archiveFile + ". " + sys::ErrorText(system_.LastError()));
    }
    return std::make_unique<sys::BufferedFile>(std::move(file));
}

void TArchiver::ScanArchive(const std::string& archiveFile, ScanList& list) {
    const auto file = OpenArchive(archiveFile);
    ScanArchiveStream(*file, list);
}

void TArchiver::ExpandArchive(const std::string& archiveFile, std::vector<std::string>* fileList) {
    const auto file = OpenArchive(archiveFile);
    ExpandArchiveStream(*file, fileList);
}

void TArchiver::ScanArchiveStream(sys::Stream& stream, ScanList& list) {
    if (Remaining(stream) < static_cast<std::int64_t>(HeaderSize + RecordSize)) return;
    TCompressedFileHeader header;
    std::string compressId;
    ReadArchiveHeader(stream, header, compressId);
    TCompressedFileRecord record;
    std::string name;
    while (ReadMemberRecord(stream, record, name)) {
        // The stream stands behind the name here, so stepping back over name and record gives the
        // record's own offset. It must be computed before SkipData moves on.
        const auto position =
            static_cast<std::int32_t>(stream.Position() - static_cast<std::int64_t>(RecordSize) - record.NameLength);
        list.push_back({name, TCompressedFileInfo::FromRecord(record, position)});
        SkipData(stream, record);
    }
}

void TArchiver::ExpandArchiveStream(sys::Stream& stream, std::vector<std::string>* fileList) {
    std::vector<std::string> expanded;
    TCompressedFileHeader header;
    std::string compressId;
    ReadArchiveHeader(stream, header, compressId);
    // Wider than the field, so a long archive cannot wrap the sum.
    std::int64_t runningSum = 0;
    TCompressedFileRecord record;
    std::string name;
    while (ReadMemberRecord(stream, record, name)) {
        // With an ExpandedTotal of 300 and members of 100 and 200 bytes, the third record is read
        // but ends the walk, because 300 >= 300.
        if (runningSum >= header.ExpandedTotal) break;
        if (fileList != nullptr && !NameInList(*fileList, name)) {
            SkipData(stream, record);
            // Unselected members count towards the total too, since ExpandedTotal covers the
            // archive and not the selection.
            runningSum += record.ExpandedSize;
            continue;
        }
        // A name that begins with "\" is not joined to the target directory, but unless
        // OnCheckFile changes it, it still has to pass NameStaysInTarget below.
        const std::string storedPath = !name.empty() && name[0] == '\\' ? name : targetPath_ + name;
        std::string targetPath = storedPath;
        if (OnCheckFile) {
            OnCheckFile(targetPath, pmExpand);
            if (targetPath.empty()) {
                SkipData(stream, record);
                continue;
            }
            // Ends the walk normally: files already expanded stay, and their paths are still
            // handed back in fileList.
            if (targetPath == "*") break;
        }
        // A name from the archive may not leave the target directory on its
        // own; an owner that redirected the path answers for where it goes.
        if (targetPath == storedPath && !NameStaysInTarget(name)) {
            throw EInvalidHeader("Member \"" + name + "\" would be expanded outside the target directory");
        }
        // Tested before any directory or file is made, so a member that does not fit leaves
        // nothing behind and does not truncate an existing file.
        if (SpaceForFile(targetPath) < record.ExpandedSize) throw EInsufficientDiskSpace(targetPath);
        if (MakeDirectories) MakeDirectoryPath(DirectoryPart(targetPath));
        auto target = system_.OpenFile(targetPath, sys::FileAccess::ReadWrite, sys::FileShare::Exclusive,
                                       sys::FileCreate::CreateAlways);
        if (!target) {
            if (ExceptionOnFileError) {
                throw sys::EFCreateError("Cannot create file " + targetPath + ". " +
                                         sys::ErrorText(system_.LastError()));
            }
            SkipData(stream, record);
            continue;
        }
        ExpandIntoTarget(stream, std::make_unique<sys::BufferedFile>(std::move(target)), targetPath, record,
                         compressId);
        expanded.push_back(targetPath);
        runningSum += record.ExpandedSize;
    }
    // Replaced after the loop because *fileList is the filter while the walk runs. If the walk
    // throws, the caller's selection is unchanged.
    if (fileList != nullptr) *fileList = std::move(expanded);
}

// A wrong key or a failed write deletes the target. Other failures, a bad checksum among them,
// keep the file with its attributes but without the archived date, and the exception goes on to
// the caller.
void TArchiver::ExpandIntoTarget(sys::Stream& archive, std::unique_ptr<sys::BufferedFile> target,
                                 const std::string& targetPath, const TCompressedFileRecord& record,
                                 const std::string& compressId) {
    // A file just created bears the archive attribute alone: setting it
    // again would only open the file once more.
    const auto closeAndSetAttributes = [&] {
        // The target is open with exclusive sharing, so it is closed before its attributes are set
        // by path.
        target.reset();
        const auto attributes = static_cast<std::uint16_t>(record.Attributes);
        if (attributes != sys::attr::Archive) system_.SetAttributes(targetPath, attributes);
    };
    try {
        ExpandMember(*target, archive, record.CompressedSize, record.ExpandedSize, record.Checksum, record.Method,
                     compressId, record.Locked);
        // Pushes out buffered bytes inside the try, so that a write refused this late still
        // reaches the handlers below.
        target->FlushAll();
    } catch (const EInvalidKey&) {
        // Whatever came out under a wrong key is not the user's file.
        target.reset();
        system_.DeleteFile(targetPath);
        throw;
    } catch (const sys::EWriteError&) {
        // A write the medium refused (full, failing): the partial file is
        // no file of the set, and the failure names it.
        const sys::Error reason = system_.LastError();
        // The error code is already saved: closing and deleting are system calls of their own and
        // may replace LastError.
        target.reset();
        system_.DeleteFile(targetPath);
        throw sys::EWriteError("Cannot write file " + targetPath + ". " + sys::ErrorText(reason));
    } catch (...) {
        closeAndSetAttributes();
        throw;
    }
    // Follows FlushAll, as a later write could move the time again, and precedes the close, as it
    // needs the open file.
    target->SetLastWriteTime(static_cast<std::uint32_t>(record.FileDate));
    closeAndSetAttributes();
}

void TArchiver::ExpandMember(sys::Stream& dest, sys::Stream& source, std::int32_t sourceSize,
                             std::int32_t destSize, std::int32_t expectedChecksum, TCompressionMethod method,
                             const std::string& compressId, std::int32_t locked) {
    // Refuses a locked coded member before any decoding when no key is set. Stored members pass,
    // whatever their Locked value.
    if (method != coNone && locked > 0 && Key == 0) throw EInvalidKey();
    std::uint32_t checksum = 0;
    switch (method) {
        case coNone:
            // Stored members carry no test: the copy is the data.
            CopyStored(dest, source, sourceSize);
            return;
        case coRLE:
        case coLZH:
        case coLZH5:
            try {
                // Lock level 2 has the decoder unscramble the data with Key; at level 1 the data
                // is plain and the key matters in the checksum test alone.
                checksum = ExpandStream(system_, dest, source, sourceSize, destSize, method, Key, locked == 2,
                                        OnShowProgress);
            } catch (const ELZHBadDecodeTable&) {
                // Scrambled with another key, a member's tables come out as noise.
                if (locked > 0) throw EInvalidKey();
                throw;
            }
            break;
        case coCustom:
            if (OnExpand) {
                std::int32_t handlerSum = 0;
                OnExpand(dest, source, sourceSize, destSize, compressId, handlerSum);
                checksum = static_cast<std::uint32_t>(handlerSum);
            }
            break;
        default:
            break;
    }
    const auto expected = static_cast<std::uint32_t>(expectedChecksum);
    if (checksum == expected) return;
    // For a byte sum of 1000 stored under key 5, expected is 1005: Key 5 passes, while Key 7 gives
    // 1007 and raises EInvalidKey. The addition is unsigned, so it wraps instead of overflowing.
    if (locked > 0) {
        // Locked members may store the plain sum or the sum plus the key.
        if (static_cast<std::uint32_t>(Key) + checksum == expected) return;
        throw EInvalidKey();
    }
    throw EBadChecksum();
}

void TArchiver::ReadArchiveHeader(sys::Stream& stream, TCompressedFileHeader& header, std::string& compressId) {
    compressId.assign(MethodIds[0].size(), '\0');
    if (Remaining(stream) < static_cast<std::int64_t>(HeaderSize)) {
        // Too short to hold anything: an empty archive, not an error.
        BuildArchiveHeader(header, "", caMulti, 0);
        return;
    }
    std::array<std::uint8_t, HeaderSize> bytes;
    stream.ReadExact(bytes.data(), bytes.size());
    header = LoadHeader(bytes);
    // The signature comes first, so a file of another kind is reported as unrecognized and not as
    // having a wrong archive type.
    if (header.Signature != Signature) throw EInvalidHeader();
    if (header.ArchiveType != caMulti) throw EInvalidHeaderArchiveType();
    compressId.assign(header.MethodId.begin(), header.MethodId.end());
    // Each member names its own method; the header's id is only validated.
    MethodFromId(compressId);
}

// The index in MethodIds is the enum value: "LH5" at index 4 gives coLZH5. The comparison is
// case-sensitive, and the order of the two must stay in step.
TCompressionMethod TArchiver::MethodFromId(const std::string& id) {
    for (std::size_t i = 0; i < MethodIds.size(); ++i) {
        if (id == MethodIds[i]) return static_cast<TCompressionMethod>(i);
    }
    // Starts false, so a handler that leaves it alone refuses the id, just as having no handler
    // does.
    bool recognized = false;
    if (OnRecognize) OnRecognize(id, recognized);
    if (recognized) return coCustom;
    throw EUnrecognizedCompressionMethod(id);
}

// On success the stream stands at the member's coded data. A clean end and a record cut short both
// return false, so a truncated archive ends the walk without an error at this point.
bool TArchiver::ReadMemberRecord(sys::Stream& stream, TCompressedFileRecord& record, std::string& name) {
    std::array<std::uint8_t, RecordSize> bytes;
    if (stream.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
    record = LoadRecord(bytes);
    if (record.NameLength < 0) {
        const std::int64_t offset = stream.Position() - static_cast<std::int64_t>(RecordSize);
        throw EInvalidHeader("Invalid member record at offset " + std::to_string(offset) + ": negative name length (" +
                             std::to_string(record.NameLength) + ")");
    }
    name.resize(static_cast<std::size_t>(record.NameLength));
    if (stream.Read(name.data(), name.size()) != name.size()) return false;
    // Sizes are checked after the name is read, so that the message can name the member.
    CheckSize(record.ExpandedSize, "expanded size", name);
    CheckSize(record.CompressedSize, "compressed size", name);
    return true;
}

bool TArchiver::NameInList(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& entry) { return sys::EqualsIgnoringCase(entry, name); });
}

std::int32_t TArchiver::SpaceForFile(const std::string& path) {
    if (!CheckSpaceBeforeExpand) return UnlimitedSpace;
    const std::string upper = sys::UpperAscii(path);
    // c:\out\a.dat is looked up as C:\; a path without a drive letter is measured against the
    // current directory.
    const std::string drive =
        upper.size() > 1 && upper[1] == ':' ? upper.substr(0, 2) + "\\" : system_.GetCurrentDirectory();
    const auto free = system_.FreeDiskSpace(drive);
    // When the free space cannot be learned, the member is allowed to proceed. Large values return
    // here too, before an existing file is looked up.
    if (!free || *free >= static_cast<std::uint64_t>(UnlimitedSpace)) return UnlimitedSpace;
    std::uint64_t space = *free;
    // The expansion replaces an existing file, so its bytes come free.
    if (path.find_first_of("*?") == std::string::npos) {
        // With 1000 bytes free and an existing file of 400, the member may take 1400. Paths with
        // wildcards are kept out, since FindFiles could match some other file.
        const auto found = system_.FindFiles(path, sys::attr::AnyFile);
        if (!found.empty() && (found.front().attributes & sys::attr::Directory) == 0) space += found.front().size;
    }
    return static_cast<std::int32_t>(std::min<std::uint64_t>(space, UnlimitedSpace));
}

void TArchiver::MakeDirectoryPath(const std::string& dir) {
    // Walks up to the first directory present, then creates downwards.
    std::vector<std::string> missing;
    std::string current = dir;
    while (!current.empty()) {
        if (current.back() == '\\') current.pop_back();
        if (current.size() < 3 || DirectoryPresent(current)) break;
        missing.push_back(current);
        // The parent is looked for before the last character, so a text
        // ending in ":" ("dir\x:") cannot be its own parent.
        current = DirectoryPart(current.substr(0, current.size() - 1));
    }
    // Collected deepest first, so the reverse order creates each parent before its child.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!system_.CreateDirectory(*it)) {
            throw sys::EInOutError("Cannot create directory " + *it + ". " + sys::ErrorText(system_.LastError()));
        }
    }
}

// A plain file at path counts as not present, as does a path whose attributes cannot be read.
bool TArchiver::DirectoryPresent(const std::string& path) {
    const auto attributes = system_.GetAttributes(path);
    return attributes && (*attributes & sys::attr::Directory) != 0;
}

void TArchiver::BuildArchiveHeader(TCompressedFileHeader& header, const std::string& id, std::uint8_t archiveType,
                                   std::int32_t expandedTotal) const {
    header = TCompressedFileHeader{};
    header.Signature = Signature;
    // Copies no more than the field holds; a shorter id leaves the remaining characters zero from
    // the reset above.
    std::copy_n(id.begin(), std::min(id.size(), header.MethodId.size()), header.MethodId.begin());
    header.ExpandedTotal = expandedTotal;
    header.ArchiveType = archiveType;
    header.Reserved = 0;
    header.LockLevel = Key > 0 ? 2 : 0;
}

}  // namespace zuv::archive
