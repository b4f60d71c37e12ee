#include "export/NameOrder.h"

#include "platform/TextCodec.h"

namespace {

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    if (c >= U'\u0410' && c <= U'\u042F') // А .. Я
        return c + 0x20;
    // Ё and ё sort as Е, as Russian dictionaries do.
    if (c == U'\u0401' || c == U'\u0451')
        return U'\u0435';
    if (c >= U'\u0400' && c <= U'\u040F') // Ѐ .. Џ
        return c + 0x50;
    return c;
}

} // namespace

bool NameOrder::Less(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(DecodeUtf8(a, i));
        const char32_t cb = FoldCase(DecodeUtf8(b, j));
        if (ca != cb)
            return ca < cb;
    }
    return i == a.size() && j < b.size();
}
