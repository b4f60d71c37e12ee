/*
 * Connects menu commands to their dialogs. Register stores one handler per command in the view's
 * command table, and each handler follows the same path: fields are filled from the document or
 * the view, the dialog edits that copy, and the result is written back. Cancelling therefore
 * leaves the document as it was, except in the search and identifier commands, which write back or
 * clean up on both outcomes.
 */
#include "view/ToolDialogCommands.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "symbols/Entity.h"
#include "view/CommandIds.h"
#include "view/EntSearchFields.h"
#include "view/GlobViewFields.h"
#include "view/GrpDlgFields.h"
#include "view/IdentCtrlFields.h"
#include "view/NavigationCommands.h"
#include "view/PageSetupFields.h"
#include "view/ShemaNmFields.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

void ToolDialogCommands::Register(CVorlinView &view)
{
    // The handlers dereference view.doc without a test of their own, so they rely on this state
    // keeping them disabled while there is no document.
    const auto has_document = [&view] { return CommandState{view.doc != nullptr, false}; };
    const auto add = [&](int id, CommandTable::Handler handler) {
        view.commands.Add(id, std::move(handler), has_document);
    };
    add(ID_SEARCH_ENTITIES, [&view] { SearchObjects(view, SEARCH_OBJECTS); });
    add(ID_SEARCH_ATTRIBUTES, [&view] { SearchObjects(view, SEARCH_ATTRIBUTES); });
    add(ID_IDENTIFIERS, [&view] { EditIdentifiers(view); });
    add(ID_GROUPS, [&view] { EditGroups(*view.doc); });
    add(ID_VIEW_SETTINGS, [&view] { EditViewSettings(view); });
    // Copies of this lambda share one PageMargins through the pointer, so margins confirmed in one
    // run are the starting values of the next.
    add(ID_PAGE_SETUP, [&view, margins = std::make_shared<PageMargins>()] { PageSetup(view, *margins); });
    add(ID_SCHEMA_NAME, [&view] { SchemaName(*view.doc); });
}

bool ToolDialogCommands::SearchObjects(CVorlinView &view, int mode)
{
    CVorlinDoc &doc = *view.doc;
    EntSearchFields fields = MakeEntSearchFields(doc, mode);
    const bool chosen = AppUserInterface().RunEntSearch(fields);
    // fields.chosen is an index into doc.boxes and is read only after a confirmed search.
    CBaseRect *box = chosen ? doc.boxes[fields.chosen] : nullptr;
    if (box)
        CNavigationCommands::ShowFound(view, *box);
    doc.search_show_entities = fields.show_entities;
    doc.search_show_types = fields.show_types;
    doc.search_show_links = fields.show_links;
    doc.search_history = fields.history;
    RecountMaxEid(doc);
    return box != nullptr;
}

bool ToolDialogCommands::EditIdentifiers(CVorlinView &view)
{
    CVorlinDoc &doc = *view.doc;
    IdentCtrlFields fields = MakeIdentCtrlFields(doc);
    const bool confirmed = AppUserInterface().RunIdentCtrl(fields);
    // Runs after a cancel as well and is told the outcome by the flag; only the redraw depends on
    // confirmation.
    ApplyIdentifiers(doc, fields, confirmed);
    if (confirmed)
        view.Redraw();
    return confirmed;
}

bool ToolDialogCommands::EditGroups(CVorlinDoc &doc)
{
    GrpDlgFields fields{doc.groups};
    if (!AppUserInterface().RunGrpDlg(fields))
        return false;
    // Confirming an unchanged list must not mark the document as modified.
    if (fields.groups != doc.groups) {
        doc.groups = std::move(fields.groups);
        doc.SetModifiedFlag();
    }
    return true;
}

bool ToolDialogCommands::EditViewSettings(CVorlinView &view)
{
    GlobViewFields fields = MakeGlobViewFields(*view.doc);
    if (!AppUserInterface().RunGlobView(fields))
        return false;
    ApplyGlobView(*view.doc, fields);
    view.Redraw();
    return true;
}

bool ToolDialogCommands::PageSetup(CVorlinView &view, PageMargins &margins)
{
    PageSetupFields fields = MakePageSetupFields(view, margins);
    if (!AppUserInterface().RunPageSetup(fields))
        return false;
    ApplyPageSetup(view, margins, fields);
    return true;
}

bool ToolDialogCommands::SchemaName(CVorlinDoc &doc)
{
    ShemaNmFields fields{doc.shema_name, doc.shema_ver};
    if (!AppUserInterface().RunShemaNm(fields))
        return false;
    doc.shema_name = std::move(fields.shema_name);
    doc.shema_ver = fields.shema_ver;
    doc.SetModifiedFlag();
    return true;
}

// Sets max_eid one above the largest identifier among the entities and the 'N' lines: 3, 7 and 5
// give 8.
void ToolDialogCommands::RecountMaxEid(CVorlinDoc &doc)
{
    // Empty until the first identifier is seen, so negative ones count too: a lone -5 gives -4,
    // not 1.
    std::optional<int> largest;
    const auto count = [&](int id) { largest = std::max(largest.value_or(id), id); };
    for (const CBaseRect *box : doc.boxes)
        if (box->kind == 'a')
            count(static_cast<const CEntity *>(box)->id);
    for (const CConnector *line : doc.lines)
        if (line->kind == 'N')
            count(line->id);
    // With no identifiers the count starts at 1; INT_MAX stays as it is, because adding 1 would
    // overflow.
    doc.max_eid = !largest ? 1 : *largest == INT_MAX ? INT_MAX : *largest + 1;
}
