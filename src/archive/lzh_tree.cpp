#include "archive/lzh_tree.h"

#include <cstring>

namespace zuv::archive {

void LZHTree::LZHStartTree() {
    for (int s = 0; s < Symbols; ++s) {
        Freq[s] = 1;
        Child[s] = static_cast<std::int16_t>(s + Nodes);
        Parent[s + Nodes] = static_cast<std::int16_t>(s);
    }
    for (int i = 0, j = Symbols; j <= Root; i += 2, ++j) {
        Freq[j] = static_cast<std::uint16_t>(Freq[i] + Freq[i + 1]);
        Child[j] = static_cast<std::int16_t>(i);
        Parent[i] = Parent[i + 1] = static_cast<std::int16_t>(j);
    }
    Freq[Nodes] = 0xFFFF;
    Parent[Root] = 0;
}

void LZHTree::LZHUpdateTree(int symbol) {
    if (Freq[Root] == RebuildFrequency) LZHRebuildTree();
    int i = Parent[symbol + Nodes];
    do {
        const std::uint16_t k = ++Freq[i];
        if (k > Freq[i + 1]) {
            // Swap node i with the last node still below its new count, so
            // the order by frequency holds with one exchange per level.
            int l = i + 1;
            while (k > Freq[l + 1]) ++l;
            Freq[i] = Freq[l];
            Freq[l] = k;

            const int a = Child[i];
            Parent[a] = static_cast<std::int16_t>(l);
            if (a < Nodes) Parent[a + 1] = static_cast<std::int16_t>(l);

            const int b = Child[l];
            Child[l] = static_cast<std::int16_t>(a);
            Parent[b] = static_cast<std::int16_t>(i);
            if (b < Nodes) Parent[b + 1] = static_cast<std::int16_t>(i);
            Child[i] = static_cast<std::int16_t>(b);
            i = l;
        }
        i = Parent[i];
    } while (i != 0);
}

void LZHTree::LZHRebuildTree() {
    // Collect the leaves in node order, which is frequency order, halving
    // each count (rounding up, so none becomes 0).
    int next = 0;
    for (int n = 0; n < Nodes; ++n) {
        if (Child[n] >= Nodes) {
            Freq[next] = static_cast<std::uint16_t>((Freq[n] + 1) / 2);
            Child[next] = Child[n];
            ++next;
        }
    }
    // Pair them up again, inserting each new node where its frequency keeps
    // the order.
    for (int i = 0, j = Symbols; j < Nodes; i += 2, ++j) {
        const auto f = static_cast<std::uint16_t>(Freq[i] + Freq[i + 1]);
        int k = j - 1;
        while (f < Freq[k]) --k;
        ++k;
        const auto moved = static_cast<std::size_t>(j - k);
        std::memmove(&Freq[k + 1], &Freq[k], moved * sizeof Freq[0]);
        std::memmove(&Child[k + 1], &Child[k], moved * sizeof Child[0]);
        Freq[k] = f;
        Child[k] = static_cast<std::int16_t>(i);
    }
    for (int n = 0; n < Nodes; ++n) {
        const int c = Child[n];
        Parent[c] = static_cast<std::int16_t>(n);
        if (c < Nodes) Parent[c + 1] = static_cast<std::int16_t>(n);
    }
}

}  // namespace zuv::archive
