/*
 * Prepares the list of possible partners for a page reference box and turns what was confirmed
 * back into a target. MakeCompositProperFields builds and sorts the entries, the dialog updates
 * selected and text, and CompositProperAccept derives chosen from them. Sorting separates an
 * entry's place in the list from its place in ref_targets, so target_index carries the latter
 * along.
 */
#include "symbols/CompositProperFields.h"

#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/TextCodec.h"
#include "symbols/Composit.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string TargetEndName(const CBaseRect *target)
{
    const CConnector *line = target->attached_lines.GetAt(0);
    return line && line->end_rect ? line->end_rect->name : std::string();
}

} // namespace

CompositProperFields MakeCompositProperFields(const CVorlinDoc &doc, const CComposit &box, bool show_page_num)
{
    CompositProperFields fields;
    for (int i = 0; i < doc.ref_targets.GetSize(); ++i) {
        const CBaseRect *target = doc.ref_targets.GetAt(i);
        std::string text = TargetEndName(target);
        if (show_page_num) {
            const auto *composit = dynamic_cast<const CComposit *>(target);
            const int referrers = composit ? composit->refs_from.GetSize() : 0;
            char numbers[48];
            std::snprintf(numbers, sizeof numbers, "(%d,%d,%d) ", target->PageNumber(), i + 1, referrers);
            text = numbers + text + " ";
        }
        fields.entries.push_back({std::move(text), i});
    }
    // The combo box lists its entries sorted, ignoring case.
    std::stable_sort(fields.entries.begin(), fields.entries.end(),
                     [](const auto &a, const auto &b) { return FoldedText(a.text) < FoldedText(b.text); });
    // The partner's ref_targets index must be looked up again after sorting: if targets B and a
    // are listed as a, B, partner 0 is selected as entry 1.
    const int current = box.ref_to ? doc.ref_targets.Find(box.ref_to) : -1;
    for (std::size_t k = 0; k < fields.entries.size(); ++k)
        if (current >= 0 && fields.entries[k].target_index == current)
            fields.selected = static_cast<int>(k);
    return fields;
}

CompositProperResult CompositProperAccept(CompositProperFields &fields)
{
    // Cleared first, so that a choice from an earlier OK does not survive a Stay or Unchanged.
    fields.chosen = -1;
    if (fields.text.empty())
        return CompositProperResult::Stay;
    // Partners whose boxes share a name give equal entries: the one picked
    // from the list is meant, not the first of them.
    if (fields.selected >= 0 && fields.selected < static_cast<int>(fields.entries.size()) &&
        fields.entries[static_cast<std::size_t>(fields.selected)].text == fields.text) {
        // With two entries Valve for targets 0 and 4, picking the second gives 4, where the prefix
        // search below would give 0.
        fields.chosen = fields.entries[static_cast<std::size_t>(fields.selected)].target_index;
        return CompositProperResult::Chosen;
    }
    const std::u32string typed = FoldedText(fields.text);
    for (const auto &entry : fields.entries) {
        if (FoldedText(entry.text).starts_with(typed)) {
            fields.chosen = entry.target_index;
            return CompositProperResult::Chosen;
        }
    }
    return CompositProperResult::Unchanged;
}
