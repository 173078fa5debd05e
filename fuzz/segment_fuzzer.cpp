// Arbitrary bytes as a segmented set on the memory machine, read by
// TSegExpander with every question answered Cancel. The input is
//   byte 0        bits 0-1: segments - 1; bit 2: the owner drops the first
//                 catalogue record; bit 3: moves the last one first; bit 4:
//                 the segment files are written as given, without an ID
//                 header of their own
//   bytes 1..     two bytes (little-endian) per segment but the last: the
//                 length of its share
//   the rest      the logical stream, cut into those shares
// Every member is redirected flat into one directory, as the installer does;
// afterwards no working file may be left in the temporary directory. A
// small disk keeps every output bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/seg_expander.h"
#include "media/seg_format.h"
#include "media/seg_names.h"
#include "sys/exception.h"
#include "sys/memory/memory_system.h"
#include "ui/user_prompts.h"

namespace {

using namespace zuv;

constexpr std::uint64_t DiskSpace = 1 << 20;  // bytes
const std::string TempDir = "C:\\temp";

class CancellingPrompts final : public ui::UserPrompts {
public:
    ui::ModalResult ShowMessage(const std::string&, ui::MessageKind) override { return ui::ModalResult::Cancel; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    void ProcessMessages() override {}
    ui::Cursor GetCursor() override { return cursor_; }
    void SetCursor(ui::Cursor cursor) override { cursor_ = cursor; }

private:
    ui::Cursor cursor_ = ui::Cursor::Default;
};

bool HoldsFiles(sys::System& system, const std::string& directory) {
    for (const auto& found : system.FindFiles(directory + "\\*", sys::attr::AnyFile)) {
        if (found.name == "." || found.name == "..") continue;
        if ((found.attributes & sys::attr::Directory) == 0) return true;
        if (HoldsFiles(system, directory + "\\" + found.name)) return true;
    }
    return false;
}

void WriteSegments(sys::System& system, const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const unsigned segments = 1 + (data[0] & 3);
    const bool raw = (data[0] & 0x10) != 0;
    std::size_t at = 1 + 2 * (segments - 1);
    if (at > size) at = size;
    for (unsigned n = 1; n <= segments; ++n) {
        std::size_t share = size - at;
        if (n < segments) {
            const std::size_t field = 1 + 2 * (n - 1);
            share = std::min<std::size_t>(share, field + 1 < size ? data[field] | data[field + 1] << 8 : 0);
        }
        std::vector<std::uint8_t> bytes;
        if (!raw) {
            media::TSegIdHeader id;
            id.Id = media::SegmentIdTag;
            id.SegNumber = static_cast<std::uint16_t>(n);
            const auto header = media::StoreSegIdHeader(id);
            bytes.assign(header.begin(), header.end());
        }
        bytes.insert(bytes.end(), data + at, data + at + share);
        at += share;
        auto file = system.OpenFile("C:\\set\\" + media::SegmentFileName("disk", "", static_cast<std::uint16_t>(n)),
                                    sys::FileAccess::Write, sys::FileShare::Exclusive, sys::FileCreate::CreateAlways);
        file->WriteAll(bytes.data(), bytes.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sys::MemorySystem system;
    system.CreateDirectory("C:\\set");
    system.CreateDirectory("C:\\out");
    WriteSegments(system, data, size);
    system.SetFreeSpace(DiskSpace);

    CancellingPrompts prompts;
    media::TSegExpander expander(system, prompts);
    expander.SegPopUp = false;
    expander.SetSegBaseName("disk");
    expander.SetSegDir("C:\\set");
    expander.SetSegTmpDir(TempDir);
    expander.CheckSpaceBeforeExpand = true;
    expander.Key = 0x1234567;
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    expander.OnSegBeforeExpand = [flags](media::TSegArcList& list) {
        if ((flags & 4) && list.Count() > 0) list.Delete(0);
        if ((flags & 8) && list.Count() > 1) list.Move(list.Count() - 1, 0);
    };
    expander.OnCheckFile = [](std::string& path, archive::TCProcessMode) {
        path = "C:\\out\\" + path.substr(path.find_last_of("\\/:") + 1);
    };
    try {
        expander.ExpandAll();
    } catch (const Exception&) {
    }
    if (HoldsFiles(system, TempDir)) std::abort();
    return 0;
}
