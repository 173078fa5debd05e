// Shared pieces of the media tests: a memory machine with a set directory,
// a temporary directory and scripted prompts; sets built by the set writer
// from files put on that machine; and the parts of a logical stream made
// by hand, cut into segment files where a test wants the cuts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/archive_writer.h"
#include "media/scripted_prompts.h"
#include "media/seg_expander.h"
#include "media/seg_format.h"
#include "media/seg_names.h"
#include "media/set_builder.h"
#include "sys/memory/memory_system.h"

namespace zuv::media::test {

using ::zuv::test::Bytes;
using ::zuv::test::GetFile;
using ::zuv::test::Patterned;
using ::zuv::test::PutFile;
using Blob = std::vector<std::uint8_t>;

inline const std::string SetDir = "C:\\set";
inline const std::string TempDir = "C:\\temp";
inline const std::string SourceDir = "C:\\src";
inline const std::string BuildDir = "C:\\build";  // the writer's working directory

inline Blob Concat(std::initializer_list<Blob> parts) {
    Blob all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// --- hand-made stream parts ---------------------------------------------------------

inline Blob SegHeaderBytes(std::uint16_t arcCount) {
    TSegHeader header;
    header.Id = SegmentHeaderTag;
    header.ArcCount = arcCount;
    const auto bytes = StoreSegHeader(header);
    return {bytes.begin(), bytes.end()};
}

// An archive of the given members, each stored under its name with method.
struct RawMember {
    std::string name;
    Blob data;
    archive::TCompressionMethod method = archive::coNone;
    std::uint16_t attributes = sys::attr::Archive;
};

inline Blob ArchiveBytes(const std::vector<RawMember>& members, archive::TCompressionMethod headerMethod = archive::coNone) {
    sys::MemoryStream stream;
    archive::ArchiveWriter writer(stream, headerMethod);
    for (const auto& member : members) writer.AddMember({member.name, 0x2ACF53C0, member.attributes}, member.data, member.method);
    writer.Finish();
    return stream.Bytes();
}

// A listing archive whose listing file holds exactly listingFile.
inline Blob ListingArchiveBytes(const Blob& listingFile, std::uint16_t attributes = sys::attr::Archive) {
    return ArchiveBytes({{"disk.$L$", listingFile, archive::coNone, attributes}});
}

// A listing file naming names in records of recordLength bytes.
inline Blob ListingFile(const std::vector<std::string>& names, std::size_t recordLength) {
    Blob file;
    for (const auto& name : names) {
        Blob record(recordLength, 0);
        std::copy(name.begin(), name.end(), record.begin());
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}

inline Blob ScanBytes(const std::string& templateText, std::int32_t recordLength, const Blob& listingArchive,
                      std::uint8_t scanByte = 0) {
    TSegScanHeader header;
    header.Id = ScanHeaderTag;
    header.TemplateLength = static_cast<std::uint16_t>(templateText.size());
    header.ScanByte = scanByte;
    header.RecordLength = recordLength;
    header.ListSize = static_cast<std::int32_t>(listingArchive.size());
    const auto bytes = StoreSegScanHeader(header);
    return Concat({{bytes.begin(), bytes.end()}, Bytes(templateText), listingArchive});
}

inline Blob ArcBytes(std::uint16_t sequence, const Blob& archiveData) {
    TSegArcHeader header;
    header.Id = ArchiveHeaderTag;
    header.Sequence = sequence;
    header.ArcSize = static_cast<std::int32_t>(archiveData.size());
    const auto bytes = StoreSegArcHeader(header);
    return Concat({{bytes.begin(), bytes.end()}, archiveData});
}

// One archive's scan record and archive record for a simple set: the
// members listed by their names in 32-byte records.
struct RawArchive {
    std::string templateText;
    std::vector<RawMember> members;
};

inline Blob RawSetStream(const std::vector<RawArchive>& archives) {
    Blob stream = SegHeaderBytes(static_cast<std::uint16_t>(archives.size()));
    for (const auto& archive : archives) {
        std::vector<std::string> names;
        for (const auto& member : archive.members) names.push_back(member.name);
        const Blob scan = ScanBytes(archive.templateText, 32, ListingArchiveBytes(ListingFile(names, 32)));
        stream.insert(stream.end(), scan.begin(), scan.end());
    }
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const Blob arc = ArcBytes(static_cast<std::uint16_t>(i), ArchiveBytes(archives[i].members));
        stream.insert(stream.end(), arc.begin(), arc.end());
    }
    return stream;
}

inline Blob SegmentFile(std::uint16_t number, const Blob& payload) {
    TSegIdHeader id;
    id.Id = SegmentIdTag;
    id.SegNumber = number;
    const auto bytes = StoreSegIdHeader(id);
    return Concat({{bytes.begin(), bytes.end()}, payload});
}

// Cuts stream into segment files disk.001 ... in dir, the payloads of the
// first ones cuts[i] bytes long and the last one the rest.
inline void WriteSegments(sys::System& system, const std::string& dir, const Blob& stream,
                          const std::vector<std::size_t>& cuts) {
    std::size_t at = 0;
    std::uint16_t number = 1;
    for (const std::size_t cut : cuts) {
        const Blob payload(stream.begin() + static_cast<std::ptrdiff_t>(at),
                           stream.begin() + static_cast<std::ptrdiff_t>(at + cut));
        PutFile(system, dir + "\\" + SegmentFileName("disk", "", number), SegmentFile(number, payload));
        ++number;
        at += cut;
    }
    PutFile(system, dir + "\\" + SegmentFileName("disk", "", number), SegmentFile(number, Blob(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end())));
}

// --- a machine with an expander on it --------------------------------------------------

struct SetMachine {
    sys::MemorySystem system;
    ScriptedPrompts prompts;

    SetMachine() {
        system.CreateDirectory(SetDir);
        system.CreateDirectory(SourceDir);
        system.CreateDirectory(BuildDir);
    }

    // A member whose bytes are put into the source directory first.
    SetMember Member(const std::string& storedName, const Blob& data, archive::TCompressionMethod method,
                     std::uint16_t attributes = sys::attr::Archive) {
        std::string flat = storedName;
        for (char& c : flat) {
            if (c == '\\') c = '_';
        }
        const std::string path = SourceDir + "\\" + std::to_string(sources_++) + "_" + flat;
        PutFile(system, path, data);
        return {path, storedName, method, 0x2ACF53C0, attributes};
    }

    std::vector<std::string> Build(const std::vector<SetArchive>& archives, std::int64_t segmentSize = 1440000) {
        return BuildSet(system, {SetDir, "disk", segmentSize, BuildDir}, archives).segmentFiles;
    }

    // An expander that finds the set without asking.
    TSegExpander& Expander() {
        if (!expander_) {
            expander_.emplace(system, prompts);
            expander_->SetSegBaseName("disk");
            expander_->SetSegDir(SetDir);
            expander_->SetSegTmpDir(TempDir);
            expander_->SegPopUp = false;
        }
        return *expander_;
    }

    std::optional<Blob> File(const std::string& path) { return GetFile(system, path); }
    // Writes a file, making its directory first.
    void Put(const std::string& path, const Blob& bytes) { system.PutFile(path, std::string(bytes.begin(), bytes.end())); }

    // The names in a directory.
    std::vector<std::string> Entries(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& found : system.FindFiles(dir + "\\*", sys::attr::AnyFile)) {
            if (found.name != "." && found.name != "..") names.push_back(found.name);
        }
        return names;
    }
    // What the temporary directory holds (working files left behind).
    std::vector<std::string> TempFiles() { return Entries(TempDir); }

private:
    std::optional<TSegExpander> expander_;
    int sources_ = 0;
};

}  // namespace zuv::media::test
