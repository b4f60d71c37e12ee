/*
 * Compares two UTF-8 names by folded sort keys, decoding one character of each at a time.
 */
#include "export/NameOrder.h"

#include "platform/TextCodec.h"

namespace {

// Ё and ё sort as Е, as Russian dictionaries do.
char32_t SortKey(char32_t c)
{
    // Folding comes first, so a single test covers both cases of the letter.
    const char32_t folded = FoldCase(c);
    return folded == U'\u0451' ? U'\u0435' : folded;
}

} // namespace

bool NameOrder::Less(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // DecodeUtf8 moves the index past the character it read; the loop has no other step.
        const char32_t ca = SortKey(DecodeUtf8(a, i));
        const char32_t cb = SortKey(DecodeUtf8(b, j));
        if (ca != cb)
            return ca < cb;
    }
    // Equal names give false both ways, as the sort's strict ordering requires.
    return i == a.size() && j < b.size();
}
