#include "archive/huffman_code.h"

#include <algorithm>
#include <stdexcept>

namespace zuv::archive {

namespace {

// An item of a package-merge list: a leaf (a symbol) or a package of two
// items of the list before.
struct Item {
    std::uint64_t weight;
    int symbol;  // -1 for a package
};

}  // namespace

std::vector<std::uint8_t> LimitedCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength) {
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    std::vector<Item> leaves;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] != 0) leaves.push_back({frequencies[s], static_cast<int>(s)});
    }
    if (leaves.size() <= 1) {
        for (const Item& leaf : leaves) lengths[static_cast<std::size_t>(leaf.symbol)] = 1;
        return lengths;
    }
    if (leaves.size() > (std::size_t{1} << maxLength)) {
        throw std::invalid_argument("LimitedCodeLengths: too many symbols for the length limit");
    }
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const Item& a, const Item& b) { return a.weight < b.weight; });

    // lists[l]: the leaves merged with the packages made from lists[l - 1],
    // in order of weight.
    std::vector<std::vector<Item>> lists(static_cast<std::size_t>(maxLength));
    lists[0] = leaves;
    for (std::size_t l = 1; l < lists.size(); ++l) {
        const std::vector<Item>& previous = lists[l - 1];
        std::vector<Item>& merged = lists[l];
        merged.reserve(leaves.size() + previous.size() / 2);
        std::size_t leaf = 0;
        std::size_t pair = 0;
        while (leaf < leaves.size() || pair + 1 < previous.size()) {
            const bool takeLeaf =
                pair + 1 >= previous.size() ||
                (leaf < leaves.size() && leaves[leaf].weight <= previous[pair].weight + previous[pair + 1].weight);
            if (takeLeaf) {
                merged.push_back(leaves[leaf++]);
            } else {
                merged.push_back({previous[pair].weight + previous[pair + 1].weight, -1});
                pair += 2;
            }
        }
    }

    // The first 2n - 2 items of the last list make the code; a package taken
    // from a list takes the first two unused items of the list before, so
    // the items used of each list are a prefix of it. Every list a leaf is
    // used in adds one to its code length.
    std::size_t used = 2 * leaves.size() - 2;
    for (std::size_t l = lists.size(); l-- > 0;) {
        std::size_t packages = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const Item& item = lists[l][i];
            if (item.symbol < 0) {
                ++packages;
            } else {
                ++lengths[static_cast<std::size_t>(item.symbol)];
            }
        }
        used = 2 * packages;
    }
    return lengths;
}

std::vector<std::uint16_t> CanonicalCodes(std::span<const std::uint8_t> lengths) {
    const int maxLength = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    std::vector<std::uint32_t> next(static_cast<std::size_t>(maxLength) + 2, 0);
    std::vector<std::uint32_t> count(static_cast<std::size_t>(maxLength) + 1, 0);
    for (const std::uint8_t length : lengths) ++count[length];
    count[0] = 0;
    for (int length = 1; length <= maxLength; ++length) {
        next[static_cast<std::size_t>(length) + 1] =
            (next[static_cast<std::size_t>(length)] + count[static_cast<std::size_t>(length)]) << 1;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    }
    return codes;
}

}  // namespace zuv::archive
