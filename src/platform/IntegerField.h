#pragma once

#include <climits>
#include <optional>
#include <string_view>

// Numbers typed into the edit fields of the dialogs.

// The digits text starts with (after blanks), 0 when it starts with none;
// a number too large for an int gives INT_MAX. A sign is not a digit.
int LeadingNumber(std::string_view text);

// The check of an integer field when its dialog is confirmed: the whole
// text (blanks around it aside) is an integer from low to high. Otherwise
// the person is told what to enter and nothing is returned.
std::optional<int> ReadIntegerField(std::string_view text, int low = INT_MIN, int high = INT_MAX);
