#include "import/TextExtent.h"

namespace {

constexpr int letter_em = 35; // the default font's character height

} // namespace

CSize EstimatedTextExtent(const std::string &text)
{
    // Arial's advance widths by class of letter, in thousandths of its height.
    int width = 0;
    for (unsigned char c : text) {
        if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
            width += 860;
        else if (c >= 'A' && c <= 'Z')
            width += c == 'I' || c == 'J' ? 500 : 690;
        else if (c == 'i' || c == 'j' || c == 'l' || c == 'f' || c == 't' || c == 'r')
            width += 330;
        else if (c == ' ' || c == '.' || c == ',' || c == ':' || c == '(' || c == ')' || c == '[' || c == ']')
            width += 300;
        else
            width += 560; // other letters, digits and the rest
    }
    return {width * letter_em / 1000 + 4, letter_em + 8};
}
