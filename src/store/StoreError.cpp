/*
 * Joins the known parts of a failure's place with commas and puts a colon before the reason only
 * when there are any.
 */
#include "store/StoreError.h"

std::string StoreError::Describe() const
{
    std::string text = path;
    auto part = [&text](const std::string &piece) {
        if (!text.empty())
            text += ", ";
        text += piece;
    };
    if (line > 0)
        part("строка " + std::to_string(line));
    if (column > 0)
        part("столбец " + std::to_string(column));
    if (!text.empty())
        text += ": ";
    return text + reason;
}
