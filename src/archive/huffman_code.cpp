#include "archive/huffman_code.h"

#include <algorithm>

#include "sys/exception.h"

namespace zuv::archive {

std::vector<std::uint8_t> LimitedCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength) {
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    // The used symbols, rarest first (ties by number, for a stable result).
    std::vector<int> symbols;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] != 0) symbols.push_back(static_cast<int>(s));
    }
    const std::size_t n = symbols.size();
    if (n <= 1) {
        for (const int s : symbols) lengths[static_cast<std::size_t>(s)] = 1;
        return lengths;
    }
    if (n > (std::size_t{1} << maxLength)) {
        throw Fault("LimitedCodeLengths: too many symbols for the length limit");
    }
    std::stable_sort(symbols.begin(), symbols.end(), [&](int a, int b) {
        return frequencies[static_cast<std::size_t>(a)] < frequencies[static_cast<std::size_t>(b)];
    });

    // Huffman's tree: nodes 0..n-1 are the leaves in that order, n.. the
    // inner nodes in the order they are made, which is also by weight; so
    // two queues, the leaves and the inner nodes, give the lightest two.
    std::vector<std::uint64_t> weight(2 * n - 1);
    std::vector<std::size_t> parent(2 * n - 1, 0);
    for (std::size_t i = 0; i < n; ++i) weight[i] = frequencies[static_cast<std::size_t>(symbols[i])];
    std::size_t nextLeaf = 0;
    std::size_t nextInner = n;
    const auto lightest = [&](std::size_t made) {
        if (nextLeaf < n && (nextInner == made || weight[nextLeaf] <= weight[nextInner])) return nextLeaf++;
        return nextInner++;
    };
    for (std::size_t made = n; made < 2 * n - 1; ++made) {
        const std::size_t a = lightest(made);
        const std::size_t b = lightest(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
    }
    // Depths from the root down (parents come after their children).
    std::vector<int> depth(2 * n - 1, 0);
    for (std::size_t i = 2 * n - 2; i-- > 0;) depth[i] = depth[parent[i]] + 1;

    // Leaves per depth. Where the tree is too deep, two sibling leaves at
    // the deepest level give way: one takes their parent's place, the other
    // pairs with a leaf of the deepest level that is at least two shorter.
    // The tree stays full, so the code stays complete.
    const int deepest = *std::max_element(depth.begin(), depth.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::size_t> count(static_cast<std::size_t>(std::max(deepest, maxLength)) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++count[static_cast<std::size_t>(depth[i])];
    for (auto d = static_cast<std::size_t>(deepest); d > static_cast<std::size_t>(maxLength); --d) {
        while (count[d] > 0) {
            std::size_t shorter = d - 2;
            while (count[shorter] == 0) --shorter;
            count[d] -= 2;
            ++count[d - 1];
            count[shorter + 1] += 2;
            --count[shorter];
        }
    }
    // The longest lengths go to the rarest symbols.
    std::size_t next = 0;
    for (auto length = static_cast<std::size_t>(maxLength); length > 0; --length) {
        for (std::size_t k = 0; k < count[length]; ++k) {
            lengths[static_cast<std::size_t>(symbols[next++])] = static_cast<std::uint8_t>(length);
        }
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
