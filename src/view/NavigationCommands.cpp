/*
 * Moves the view between page references and back. GoToLink takes the selected reference from
 * LinkSource, records it with Remember, finds its counterpart and hands that to ShowFound, which
 * scrolls, selects and perhaps highlights. GoBack walks the recorded references through
 * nav_history and nav_pos, which live in the document. The two commands enable themselves by the
 * same conditions the actions test, except that GoBack itself expects a document to be there.
 */
#include "view/NavigationCommands.h"

#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "symbols/Composit.h"
#include "view/CommandIds.h"
#include "view/DiagramEdit.h"
#include "view/GoToLinkFields.h"
#include "view/VorlinView.h"

#include <algorithm>

namespace {

// The arriving reference on page that points to target and whose line
// comes from a box named name.
CComposit *ArrivingReference(const CVorlinDoc &doc, const CComposit &target, int page,
                             const std::string &name)
{
    // The first match in the order of the document's boxes wins when several references on the
    // page come from boxes of the same name.
    for (CBaseRect *box : doc.boxes) {
        if (box->kind != 'm' || box->PageNumber() != page)
            continue;
        auto *reference = static_cast<CComposit *>(box);
        const CConnector *line = reference->attached_lines.GetAt(0);
        if (reference->ref_to == &target && line && line->start_rect && line->start_rect->name == name)
            return reference;
    }
    return nullptr;
}

} // namespace

void CNavigationCommands::Register(CVorlinView &view)
{
    view.commands.Add(
        ID_GO_TO_LINK, [&view] { GoToLink(view); },
        [&view] {
            return CommandState{LinkSource(view) != nullptr, false};
        });
    view.commands.Add(
        ID_GO_BACK, [&view] { GoBack(view); },
        [&view] {
            return CommandState{view.doc && !view.doc->nav_history.empty(), false};
        });
}

CComposit *CNavigationCommands::LinkSource(const CVorlinView &view)
{
    const CVorlinDoc *doc = view.doc;
    if (!doc || doc->selected_boxes.size() != 1 || !doc->selected_lines.empty())
        return nullptr;
    CBaseRect *box = doc->selected_boxes.front();
    if (box->kind != 'm')
        return nullptr;
    auto *reference = static_cast<CComposit *>(box);
    // A target needs at least one reference arriving at it, an arriving reference needs its
    // partner; any other value of is_target counts as having no counterpart.
    const bool has_target = reference->is_target == 1 ? !reference->refs_from.IsEmpty()
                                                      : reference->is_target == 0 && reference->ref_to;
    return has_target ? reference : nullptr;
}

bool CNavigationCommands::GoToLink(CVorlinView &view)
{
    CComposit *reference = LinkSource(view);
    if (!reference)
        return false;
    CVorlinDoc &doc = *view.doc;
    CBaseRect *found = nullptr;
    if (reference->is_target == 1) {
        GoToLinkFields fields = MakeGoToLinkFields(*reference);
        // A cancelled dialog or page -1 leaves before Remember and Deselect, so history and
        // selection stay as they were.
        if (!AppUserInterface().RunGoToLink(fields) || fields.page == -1)
            return false;
        Remember(view, *reference);
        found = ArrivingReference(doc, *reference, fields.page, fields.name);
    } else {
        Remember(view, *reference);
        found = reference->ref_to;
    }
    // From here the reference is in the history and deselected even if no counterpart is found, so
    // a false result can still need the redraw.
    doc.Deselect(*reference);
    if (!found) {
        view.Redraw();
        return false;
    }
    ShowFound(view, *found);
    return true;
}

bool CNavigationCommands::GoBack(CVorlinView &view)
{
    CVorlinDoc &doc = *view.doc;
    if (doc.nav_history.empty())
        return false;
    const auto last = static_cast<int>(doc.nav_history.size()) - 1;
    // A position the history lost its entry under starts again at the newest.
    if (doc.nav_pos < 0 || doc.nav_pos > last)
        doc.nav_pos = last;
    CComposit *reference = doc.nav_history[static_cast<std::size_t>(doc.nav_pos)];
    // An entry may name a box that has left the document, so the pointer is only looked up here
    // and not followed until it is found.
    if (!doc.boxes.Contains(reference)) {
        doc.nav_history.erase(doc.nav_history.begin() + doc.nav_pos);
        // Decreased as the entries before it stay, but never off the history
        // while entries remain.
        --doc.nav_pos;
        // With three entries and nav_pos 0, the erase gives -1, which becomes 1, the newest of the
        // two left.
        if (doc.nav_pos < 0 && !doc.nav_history.empty())
            doc.nav_pos = static_cast<int>(doc.nav_history.size()) - 1;
        AppUserInterface().MessageBox("Ссылка была удалена, обратный переход невозможен!",
                                      MB_OK | MB_ICONSTOP);
        return false;
    }
    CDiagramEdit(doc).DeselectAll();
    view.line_in_progress.reset();
    doc.Select(*reference);
    ScrollNear(view, *reference);
    view.Redraw();
    // With three entries, repeated calls visit 2, 1, 0 and then 2 again.
    doc.nav_pos = doc.nav_pos == 0 ? last : doc.nav_pos - 1;
    return true;
}

void CNavigationCommands::ScrollToBox(CVorlinView &view, CBaseRect *box, bool select)
{
    if (!box)
        return;
    ScrollNear(view, *box);
    CVorlinDoc &doc = *view.doc;
    CDiagramEdit(doc).DeselectAll();
    if (select)
        doc.Select(*box);
    view.Redraw();
}

void CNavigationCommands::ShowFound(CVorlinView &view, CBaseRect &box)
{
    // Selection comes before the highlight, because the pulse runs only on a box that is the sole
    // one selected.
    ScrollToBox(view, &box, true);
    if (view.doc->highlight_item)
        view.highlight.Start(box);
}

void CNavigationCommands::ScrollNear(CVorlinView &view, const CBaseRect &box)
{
    view.ZoomToDefault();
    // At zoom 1.0 a metric unit is a document unit; the window's size in
    // pixels is taken as tenths of a millimetre, so the corner lands a
    // little way in from the window's corner, not on it.
    const CSize client = view.ClientSize();
    // For a box at 2000 and a window 800 pixels wide the position is 1200. Near the sheet's
    // top-left corner the result can be negative.
    view.ScrollToPosition({box.Left() - client.cx, box.Top() - client.cy});
}

void CNavigationCommands::Remember(CVorlinView &view, CComposit &reference)
{
    std::vector<CComposit *> &history = view.doc->nav_history;
    // Each reference is in the history once. Leaving through one already there does not move
    // nav_pos, so GoBack goes on from where it stood.
    if (std::ranges::find(history, &reference) != history.end())
        return;
    history.push_back(&reference);
    view.doc->nav_pos = static_cast<int>(history.size()) - 1;
}
