// The catalogue of a set in memory: one TSegArc per scan record, kept in a
// TSegArcList that owns them. The owner of an expansion may remove records
// (their archives are then skipped), reorder them and edit their FileNames
// before anything is expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zuv::media {

struct TSegArc {
    std::string Template;     // the template text of the scan record
    std::string TemplateDir;  // its directory part: up to the last "\" or ":"
    std::uint16_t Sequence = 0;  // position of the scan record, from 0
    std::uint8_t ScanByte = 0;
    // The member names of the listing file; after the archive has been
    // expanded, the full paths of the files written.
    std::vector<std::string> FileNames;
};

class TSegArcList {
public:
    TSegArcList() = default;
    TSegArcList(const TSegArcList&) = delete;
    TSegArcList& operator=(const TSegArcList&) = delete;
    ~TSegArcList() { ClearArcs(); }

    std::size_t Count() const { return items_.size(); }
    TSegArc& Items(std::size_t index) { return *items_.at(index); }
    const TSegArc& Items(std::size_t index) const { return *items_.at(index); }

    void Add(std::unique_ptr<TSegArc> arc) { items_.push_back(std::move(arc)); }
    // Removes the record at index and frees it.
    void Delete(std::size_t index);
    // Moves the record at from to position to, shifting those between.
    void Move(std::size_t from, std::size_t to);
    // Frees every record, first to last.
    void ClearArcs();

private:
    std::vector<std::unique_ptr<TSegArc>> items_;
};

}  // namespace zuv::media
