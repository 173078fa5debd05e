#include "archive/lzh_tree.h"

#include <cstring>

namespace zuv::archive {

void LZHTree::LZHStartTree() {
    for (unsigned s = 0; s < Symbols; ++s) {
        Freq[s] = 1;
        Child[s] = s + Nodes;
        Parent[s + Nodes] = s;
    }
    for (unsigned i = 0, j = Symbols; j <= Root; i += 2, ++j) {
        Freq[j] = Freq[i] + Freq[i + 1];
        Child[j] = i;
        Parent[i] = Parent[i + 1] = j;
    }
    Freq[Nodes] = 0xFFFF;
    Parent[Root] = 0;
}

// Node i has just reached count k, above its right neighbour: swap it with
// the last node still below k, so the nodes stay in order of frequency with
// one exchange. Returns the node's new place.
unsigned LZHTree::MoveUp(unsigned i, unsigned k) {
    unsigned l = i + 1;
    while (k > Freq[l + 1]) ++l;
    Freq[i] = Freq[l];
    Freq[l] = k;

    const unsigned a = Child[i];
    Parent[a] = l;
    if (a < Nodes) Parent[a + 1] = l;

    const unsigned b = Child[l];
    Child[l] = a;
    Parent[b] = i;
    if (b < Nodes) Parent[b + 1] = i;
    Child[i] = b;
    return l;
}

LZHTree::Code LZHTree::LZHSymbolCode(unsigned symbol) const {
    // Walking up from the leaf gives the bits last to first. The depth stays
    // far below 32: a node that deep would need a root count beyond
    // RebuildFrequency.
    Code code{0, 0};
    for (unsigned node = Parent[symbol + Nodes]; node != Root;) {
        const unsigned parent = Parent[node];
        code.bits |= (node - Child[parent]) << code.length;
        ++code.length;
        node = parent;
    }
    return code;
}

void LZHTree::LZHRebuildTree() {
    // Collect the leaves in node order, which is frequency order, halving
    // each count (rounding up, so none becomes 0).
    unsigned next = 0;
    for (unsigned n = 0; n < Nodes; ++n) {
        if (Child[n] >= Nodes) {
            Freq[next] = (Freq[n] + 1) / 2;
            Child[next] = Child[n];
            ++next;
        }
    }
    // Pair them up again, inserting each new node where its frequency keeps
    // the order.
    for (unsigned i = 0, j = Symbols; j < Nodes; i += 2, ++j) {
        const unsigned f = Freq[i] + Freq[i + 1];
        unsigned k = j - 1;
        while (f < Freq[k]) --k;
        ++k;
        const std::size_t moved = j - k;
        std::memmove(&Freq[k + 1], &Freq[k], moved * sizeof Freq[0]);
        std::memmove(&Child[k + 1], &Child[k], moved * sizeof Child[0]);
        Freq[k] = f;
        Child[k] = i;
    }
    for (unsigned n = 0; n < Nodes; ++n) {
        const unsigned c = Child[n];
        Parent[c] = n;
        if (c < Nodes) Parent[c + 1] = n;
    }
}

}  // namespace zuv::archive
