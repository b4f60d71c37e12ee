/*
 * Reads integers from typed text in two ways: LeadingNumber takes what it can and never complains,
 * while ReadIntegerField demands a complete number in range and shows a message box otherwise.
 */
#include "platform/IntegerField.h"

#include "platform/UserInterface.h"

#include <charconv>
#include <string>

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string RangeMessage(int low, int high)
{
    // An open range is described in words, so that the person never sees the limits of int as
    // numbers.
    if (low == INT_MIN && high == INT_MAX)
        return "Введите целое число.";
    if (low == 0 && high == INT_MAX)
        return "Введите целое неотрицательное число.";
    return "Введите целое число от " + std::to_string(low) + " до " + std::to_string(high) + ".";
}

} // namespace

int LeadingNumber(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return 0;
    int value = 0;
    const char *begin = text.data() + first;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars accepts a minus sign, so it is ruled out here: "-5" gives 0, while "12abc" gives
    // 12.
    if (end == begin || *begin == '-')
        return 0;
    // On overflow from_chars leaves value at 0, so the error code must decide.
    return error == std::errc::result_out_of_range ? INT_MAX : value;
}

std::optional<int> ReadIntegerField(std::string_view text, int low, int high)
{
    const std::string_view number = Trimmed(text);
    int value = 0;
    const char *end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // The stop check rejects trailing characters: "12abc" parses as 12 but stops before the end.
    if (number.empty() || error != std::errc() || stop != end || value < low || value > high) {
        AppUserInterface().MessageBox(RangeMessage(low, high), MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return value;
}
