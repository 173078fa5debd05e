// The helper of lh5-oracles.test.sh, which checks our LH5 coder against
// LHA programs we did not write:
//
//   lh5_oracle_tool unpack ARCHIVE OUT   decodes the first member of an LHA
//                                        archive (header level 0, 1 or 2)
//                                        with our decoder; exit status 3 when
//                                        its method is not -lh5-
//   lh5_oracle_tool pack FILE ARCHIVE    codes FILE with our encoder into a
//                                        level-0 LHA archive of one member
//
// Exit status 0 on success, 1 on failure, 2 on wrong usage.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/expansion_stream.h"
#include "archive/lh5_encoder.h"
#include "sys/memory/memory_system.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::uint32_t Le(const Bytes& bytes, std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size()) throw std::runtime_error("archive header cut short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

void PutLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// CRC-16 of LHA archives (polynomial 0x8005, bits reflected, start 0).
std::uint16_t Crc16(const Bytes& bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

struct Member {
    std::string method;
    std::size_t dataStart;
    std::uint32_t packedSize;
    std::uint32_t originalSize;
};

// The first member's header. Level 0 and 1: a byte of header size (from
// offset 2) and a checksum; level 2: the whole header's 16-bit size. Level
// 1 counts its extended headers in the packed size.
Member FirstMember(const Bytes& archive) {
    const std::uint32_t level = Le(archive, 20, 1);
    Member member{std::string(archive.begin() + 2, archive.begin() + 7), 0, Le(archive, 7, 4), Le(archive, 11, 4)};
    if (level == 2) {
        member.dataStart = Le(archive, 0, 2);
    } else {
        member.dataStart = Le(archive, 0, 1) + 2;
        if (level == 1) {
            // Extended headers follow, each giving the size of the next;
            // the last size field ends the base header.
            std::size_t next = Le(archive, member.dataStart - 2, 2);
            while (next != 0) {
                member.packedSize -= static_cast<std::uint32_t>(next);
                member.dataStart += next;
                next = Le(archive, member.dataStart - 2, 2);
            }
        } else if (level != 0) {
            throw std::runtime_error("unknown header level " + std::to_string(level));
        }
    }
    if (member.dataStart + member.packedSize > archive.size()) throw std::runtime_error("member data cut short");
    return member;
}

int Unpack(const std::string& archivePath, const std::string& outPath) {
    const Bytes archive = ReadFile(archivePath);
    const Member member = FirstMember(archive);
    if (member.method != "-lh5-") {
        std::fprintf(stderr, "method %s, not -lh5-\n", member.method.c_str());
        return 3;
    }
    const Bytes coded(archive.begin() + static_cast<std::ptrdiff_t>(member.dataStart),
                      archive.begin() + static_cast<std::ptrdiff_t>(member.dataStart + member.packedSize));
    zuv::sys::MemorySystem system;
    zuv::sys::MemoryStream in(coded);
    zuv::sys::MemoryStream out;
    zuv::archive::ExpandStream(system, out, in, static_cast<std::int32_t>(coded.size()),
                               static_cast<std::int32_t>(member.originalSize), zuv::archive::coLZH5, 0, false,
                               zuv::archive::ShowProgressEvent());
    Bytes expanded = out.Bytes();
    // A final match may run past the size; LHA stops at the size.
    if (expanded.size() > member.originalSize) expanded.resize(member.originalSize);
    WriteFile(outPath, expanded);
    return 0;
}

int Pack(const std::string& filePath, const std::string& archivePath) {
    const Bytes original = ReadFile(filePath);
    const Bytes coded = zuv::archive::EncodeLH5(original);
    const std::string name = std::filesystem::path(filePath).filename().string();
    if (name.size() > 200) throw std::runtime_error("file name too long for a level-0 header");

    Bytes header;
    header.push_back(0);  // header size, set below
    header.push_back(0);  // header checksum, set below
    for (const char c : std::string("-lh5-")) header.push_back(static_cast<std::uint8_t>(c));
    PutLe(header, static_cast<std::uint32_t>(coded.size()), 4);
    PutLe(header, static_cast<std::uint32_t>(original.size()), 4);
    PutLe(header, (((2020 - 1980) << 9 | 1 << 5 | 1) << 16) | (12 << 11), 4);  // 2020-01-01 12:00, DOS date and time
    header.push_back(0x20);  // attribute: archive
    header.push_back(0);     // header level
    header.push_back(static_cast<std::uint8_t>(name.size()));
    header.insert(header.end(), name.begin(), name.end());
    PutLe(header, Crc16(original), 2);
    header[0] = static_cast<std::uint8_t>(header.size() - 2);
    std::uint8_t checksum = 0;
    for (std::size_t i = 2; i < header.size(); ++i) checksum = static_cast<std::uint8_t>(checksum + header[i]);
    header[1] = checksum;

    Bytes archive = header;
    archive.insert(archive.end(), coded.begin(), coded.end());
    archive.push_back(0);  // end of the archive
    WriteFile(archivePath, archive);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lh5_oracle_tool unpack ARCHIVE OUT | pack FILE ARCHIVE\n");
        return 2;
    }
    const std::string command = argv[1];
    try {
        if (command == "unpack") return Unpack(argv[2], argv[3]);
        if (command == "pack") return Pack(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lh5_oracle_tool: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
