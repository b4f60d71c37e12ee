/*
 * Turns the page references arriving at a target into rows of source box name and page, then
 * filters and sorts copies of them for display, leaving the candidates unchanged.
 */
#include "view/GoToLinkFields.h"

#include "model/Connector.h"
#include "symbols/Composit.h"

#include <algorithm>

GoToLinkFields MakeGoToLinkFields(const CComposit &target)
{
    GoToLinkFields fields;
    for (const CComposit *reference : target.refs_from) {
        const CConnector *line = reference->attached_lines.GetAt(0);
        if (!line || !line->start_rect)
            continue;
        fields.candidates.push_back({line->start_rect->name, reference->PageNumber()});
    }
    return fields;
}

std::vector<GoToLinkRow> ShownGoToLinkRows(const GoToLinkFields &fields)
{
    std::vector<GoToLinkRow> rows;
    for (const GoToLinkRow &row : fields.candidates)
        if (row.name.find(fields.filter) != std::string::npos)
            rows.push_back(row);
    // Stable, so rows with equal names keep their refs_from order.
    std::ranges::stable_sort(rows, {}, &GoToLinkRow::name);
    return rows;
}
