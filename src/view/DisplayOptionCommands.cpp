/*
 * Registers on/off commands with the view, each as a pair of functions: one flips a flag and
 * repaints as asked, the other reports whether the command is enabled and checked. Program-wide
 * flags are bound by reference, document flags by a member pointer applied to view.doc. Both read
 * the flag when called, so a check mark follows changes made elsewhere.
 */
#include "view/DisplayOptionCommands.h"

#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

namespace {

enum class After
{
    Nothing,
    Redraw,     // at once
    Invalidate, // a repaint soon
};

void Repaint(CVorlinView &view, After after)
{
    if (after == After::Redraw)
        view.Redraw();
    else if (after == After::Invalidate)
        view.Invalidate();
}

// A program-wide flag: always enabled.
void AddProgramOption(CVorlinView &view, int id, bool &flag, After after)
{
    // Capturing the reference binds the variable itself, so the functions stay valid after this
    // call returns, as long as the view and the flag exist.
    view.commands.Add(
        id,
        [&view, &flag, after] {
            flag = !flag;
            Repaint(view, after);
        },
        [&flag] {
            return CommandState{true, flag};
        });
}

// A flag of the document, reached through the view at each use.
void AddDocumentOption(CVorlinView &view, int id, bool CVorlinDoc::*flag, After after)
{
    view.commands.Add(
        id,
        [&view, flag, after] {
            // Needs a document, as view.doc is dereferenced here; the state function below answers
            // for the case without one with a default CommandState.
            view.doc->*flag = !(view.doc->*flag);
            Repaint(view, after);
        },
        [&view, flag] {
            return view.doc ? CommandState{true, view.doc->*flag} : CommandState{};
        });
}

} // namespace

void CDisplayOptionCommands::Register(CVorlinView &view)
{
    // Two commands share this flag, so choosing either one changes the check mark of both.
    AddProgramOption(view, ID_ORTHOGONAL_MODE, orthogonal_mode, After::Nothing);
    AddProgramOption(view, ID_ORTHOGONAL_ONLY, orthogonal_mode, After::Nothing);
    AddProgramOption(view, ID_AUTO_DISTRIBUTE, auto_distribute, After::Nothing);
    AddProgramOption(view, ID_SHOW_OBJ_ID, show_obj_id, After::Redraw);
    AddProgramOption(view, ID_SHOW_PAGE_NUM, show_page_num, After::Nothing);
    AddProgramOption(view, ID_NEW_SELECT_COLOR, new_select_color, After::Redraw);
    AddDocumentOption(view, ID_NEW_SELECT_FRAME_STYLE, &CVorlinDoc::new_select_frame_style, After::Nothing);
    AddDocumentOption(view, ID_HIGHLIGHT_ITEM, &CVorlinDoc::highlight_item, After::Nothing);
    AddDocumentOption(view, ID_DYNAMIC_SELECTION, &CVorlinDoc::dynamic_selection, After::Nothing);
    AddDocumentOption(view, ID_SHOW_OBJECT_NAME, &CVorlinDoc::show_object_name, After::Invalidate);
    AddDocumentOption(view, ID_SHOW_OBJECT_DESCR, &CVorlinDoc::show_object_descr, After::Invalidate);
}
