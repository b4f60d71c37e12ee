#pragma once

#include <string>
#include <vector>

class CComposit;

// One arriving page reference the "Переход по ссылке" dialog offers: the
// name of the box its line comes from and the page it lies on (-1 off the
// sheet).
struct GoToLinkRow
{
    std::string name;
    int page = 0;

    bool operator==(const GoToLinkRow &) const = default;
};

// The dialog's fields: the candidates copied from the target's refs_from
// when it opens, the filter typed, and after OK the row chosen.
struct GoToLinkFields
{
    std::vector<GoToLinkRow> candidates;
    std::string filter;
    int page = 0; // 0 before a choice
    std::string name;
};

// The candidates of a target page reference, in its refs_from order; an
// arriving reference without a line names no box and is left out.
GoToLinkFields MakeGoToLinkFields(const CComposit &target);
// The rows the list shows: the candidates whose name holds the filter
// (case-sensitive; an empty filter holds everything), ordered by name.
std::vector<GoToLinkRow> ShownGoToLinkRows(const GoToLinkFields &fields);
