/*
 * Does the search dialog's work apart from its window. MakeEntSearchFields builds the candidate
 * rows once, ShownSearchRows filters and sorts them, and choosing, cancelling and saving act on
 * indexes into fields.rows. The rows themselves are not reordered here; sorting yields a list of
 * indexes, so an index keeps its meaning while the search text and check boxes change.
 */
#include "view/EntSearchFields.h"

#include "export/ExportArchive.h"
#include "export/NameOrder.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/NamePrefix.h"
#include "platform/UserInterface.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"

#include <algorithm>

namespace {

// The name of the box where the first line of reference ends, if it has one.
const std::string *FirstLineEnd(const CBaseRect &reference)
{
    const CConnector *line = reference.attached_lines[0];
    // Null covers both a missing line and a line with no end box; RowName then falls back to the
    // reference's own name.
    return line && line->end_rect ? &line->end_rect->name : nullptr;
}

// A page reference is listed under the name of the box its relation leads to.
std::string RowName(const CBaseRect &box)
{
    if (box.kind != 'm')
        return box.name;
    const auto &reference = static_cast<const CComposit &>(box);
    const std::string *name = nullptr;
    // A reference marked as target is named by its own first line, any other by the first line of
    // the reference it is paired with.
    if (reference.is_target == 1)
        name = FirstLineEnd(reference);
    else if (reference.ref_to)
        name = FirstLineEnd(*reference.ref_to);
    return name ? *name : box.name;
}

bool Shown(const EntSearchFields &fields, char kind)
{
    // Attribute rows carry their entity's kind, so without this test clearing the entities check
    // box would empty the attribute list.
    if (fields.mode == SEARCH_ATTRIBUTES)
        return true;
    switch (kind) {
    case 'a':
        return fields.show_entities;
    case 'c':
    case 'd':
        return fields.show_types;
    case 'm':
        return fields.show_links;
    // Notes, for one, do get rows in object mode but end here and are not listed.
    default:
        return false;
    }
}

void AddToHistory(EntSearchFields &fields, int row)
{
    if (row < 0 || row >= static_cast<int>(fields.rows.size()))
        return;
    const std::string &text = fields.rows[static_cast<std::size_t>(row)].text;
    // The test is for a prefix, not for equality: with "Orders" in the history "Order" is not
    // added, while "Order" first and "Orders" later keeps both.
    if (!text.empty() && FirstStartingWithFolded(fields.history, text) < 0)
        fields.history.push_back(text);
}

} // namespace

EntSearchFields MakeEntSearchFields(const CVorlinDoc &doc, int mode)
{
    EntSearchFields fields;
    fields.mode = mode;
    fields.show_entities = doc.search_show_entities;
    fields.show_types = doc.search_show_types;
    fields.show_links = doc.search_show_links;
    fields.history = doc.search_history;
    for (int index = 0; index < doc.boxes.GetSize(); ++index) {
        const CBaseRect &box = *doc.boxes[index];
        if (box.kind == 's')
            continue;
        // index is the position in doc.boxes, counted over skipped boxes too, so it can be used on
        // that list directly. Only kind 'a' may be cast to CEntity; other kinds get id 0.
        const CIdentType item{RowName(box), box.kind == 'a' ? static_cast<const CEntity &>(box).id : 0,
                              box.kind, index, box.PageNumber()};
        if (mode == SEARCH_OBJECTS) {
            fields.rows.push_back({item, item.name});
            continue;
        }
        if (box.kind != 'a')
            continue;
        for (const CConnector *line : box.attached_lines) {
            // attached_lines can also hold lines that end at this box, so only those starting here
            // count. A line with no end box still makes a row; one leading to a page reference
            // does not.
            if (line->kind != 'N' || line->start_rect != &box ||
                (line->end_rect && line->end_rect->kind == 'm'))
                continue;
            CIdentType attribute = item;
            attribute.id = line->id;
            // A line "Code" of entity "Client" is listed as "Code (Client)". The index copied from
            // item remains the entity's, so choosing the row leads to that entity.
            fields.rows.push_back({attribute, line->name + " (" + item.name + ")"});
        }
    }
    return fields;
}

std::vector<int> ShownSearchRows(const EntSearchFields &fields)
{
    std::vector<int> shown;
    for (std::size_t i = 0; i < fields.rows.size(); ++i) {
        const SearchRow &row = fields.rows[i];
        if (Shown(fields, row.item.kind) && row.text.find(fields.text) != std::string::npos)
            shown.push_back(static_cast<int>(i));
    }
    // A stable sort keeps rows with equal texts in document order.
    std::ranges::stable_sort(shown, [&](int a, int b) {
        return NameOrder::Less(fields.rows[static_cast<std::size_t>(a)].text,
                               fields.rows[static_cast<std::size_t>(b)].text);
    });
    return shown;
}

std::string SearchIdText(const SearchRow &row)
{
    return row.item.kind == 'a' ? std::to_string(row.item.id) : std::string();
}

bool ChooseSearchRow(EntSearchFields &fields, int row)
{
    if (row < 0 || row >= static_cast<int>(fields.rows.size()))
        return false;
    AddToHistory(fields, row);
    // row counts rows and chosen counts boxes: if box 0 is a simple type and was skipped, row 0
    // gives chosen = 1.
    fields.chosen = fields.rows[static_cast<std::size_t>(row)].item.index;
    return true;
}

void CancelSearch(EntSearchFields &fields, int row)
{
    AddToHistory(fields, row);
}

std::string SearchListCsv(const EntSearchFields &fields, const std::vector<int> &rows)
{
    std::string text;
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(fields.rows.size()))
            continue;
        const CIdentType &item = fields.rows[static_cast<std::size_t>(row)].item;
        // Writes the item's name and not the row's text, so an attribute row gives its entity, as
        // in "Client;3". A name is written as it is, without quoting.
        text += item.name + ";" + std::to_string(item.page) + "\n";
    }
    return text;
}

bool SaveSearchList(const EntSearchFields &fields, const std::vector<int> &rows)
{
    UserInterface &ui = AppUserInterface();
    const std::optional<std::string> path = ui.ChooseSaveFile({}, {{"csv файлы (*.csv)", "*.csv"}}, {});
    if (!path)
        return false;
    ExportArchive archive;
    archive.WriteString(SearchListCsv(fields, rows));
    std::string error;
    if (!archive.SaveToFile(*path, error)) {
        ui.MessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
