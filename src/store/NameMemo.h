#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The last answers of a lookup by name, kept by the address of the name's
// text: the callers pass the same few literals over and over. An answer is
// taken only once the name it stands for is checked against the text, so a
// text that moved or changed is searched again. Not for use from two threads.
template <unsigned Bits> class NameMemo
{
public:
    // The index remembered for the text when name_of(index) is spelt as it
    // is; otherwise search(text)'s, remembered from now on (-1 for none).
    template <class NameOf, class Search> int Find(std::string_view text, NameOf name_of, Search search)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(text.data());
        Answer &answer = answers_[(address * 0x9E3779B97F4A7C15ull) >> (64 - Bits)];
        if (answer.text == text.data() && answer.index >= 0 && SameSpelling(name_of(answer.index), text))
            return answer.index;
        answer = {text.data(), search(text)};
        return answer.index;
    }
    void Forget() { answers_.fill({}); }

private:
    // Case included. The names are short: a loop in place is quicker than a
    // call to memcmp.
    static bool SameSpelling(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    struct Answer
    {
        const char *text = nullptr;
        int index = -1;
    };
    std::array<Answer, std::size_t{1} << Bits> answers_{};
};
