// A distribution directory on a machine in memory, as an author leaves it:
// install.exe, install.cfg and a set built by the set writer from the
// members given, with the headless window system to run the setup's
// windows on.
#pragma once

#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "media/set_builder.h"
#include "sys/memory/memory_system.h"
#include "ui/application.h"
#include "ui/headless/headless_backend.h"

namespace zuv::media::test {

inline const std::string DistDir = "C:\\DIST";
// The work directory a setup run makes on a fresh machine: the memory
// machine's first "random" number names it.
inline const std::string WorkDir = "C:\\WINDOWS\\Temp\\zuv-00001000";

struct DistMember {
    std::string storedName;
    std::vector<std::uint8_t> data;
    archive::TCompressionMethod method = archive::coLZH5;
};

struct DistArchive {
    std::string templateText;
    std::vector<DistMember> members;
};

class Distribution {
public:
    sys::MemorySystem machine;
    ui::headless::HeadlessBackend backend;
    ui::Application app{backend, machine};

    // Writes install.exe, install.cfg (script) and the set into dir; the
    // set's segments are at most segmentSize bytes. Returns the segment files.
    std::vector<std::string> Put(const std::vector<DistArchive>& archives, const std::string& script = "",
                                 std::int64_t segmentSize = 1440000, const std::string& dir = DistDir) {
        PutText(dir + "\\install.exe", "MZ the program");
        PutText(dir + "\\install.cfg", script);
        std::vector<SetArchive> set;
        int source = 0;
        for (const DistArchive& archive : archives) {
            SetArchive& written = set.emplace_back();
            written.templateText = archive.templateText;
            for (const DistMember& member : archive.members) {
                const std::string path = "C:\\sources\\" + std::to_string(source++);
                machine.PutFile(path, std::string(member.data.begin(), member.data.end()));
                written.members.push_back({path, member.storedName, member.method, 0x2ACF53C0, sys::attr::Archive});
            }
        }
        machine.CreateDirectory("C:\\build");
        return BuildSet(machine, {dir, "disk", segmentSize, "C:\\build"}, set).segmentFiles;
    }

    void PutText(const std::string& path, const std::string& text) { machine.PutFile(path, text); }
    bool Exists(const std::string& path) { return machine.GetAttributes(path).has_value(); }

    // The names directly in a directory, "." and ".." left out.
    std::vector<std::string> Entries(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& found : machine.FindFiles(dir + "\\*", sys::attr::AnyFile)) {
            if (found.name != "." && found.name != "..") names.push_back(found.name);
        }
        return names;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& shown : backend.Script().Shown()) texts.push_back(shown.text);
        return texts;
    }
};

}  // namespace zuv::media::test
