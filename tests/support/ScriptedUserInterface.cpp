/*
 * Answers the program's requests for message boxes, files, dialogs, menus and the clipboard
 * without opening a window, so a test can run editing code from start to finish. The constructor
 * registers the object as the process's user interface and the destructor clears that
 * registration. In between, message boxes draw on the answer queue, while choosers, dialogs and
 * menus forward to a std::function member if the test has set it. An unset hook counts as a
 * cancel.
 */
#include "support/ScriptedUserInterface.h"

#include "platform/ConsoleUserInterface.h"

ScriptedUserInterface::ScriptedUserInterface()
{
    // Callers reach this object through the registered pointer, so it must stay at the same
    // address until its destructor runs.
    SetAppUserInterface(this);
}

ScriptedUserInterface::~ScriptedUserInterface()
{
    // Clears the registration instead of restoring an earlier one, so scripted interfaces must
    // follow one another and not overlap: the end of one would unregister the other.
    SetAppUserInterface(nullptr);
}

int ScriptedUserInterface::MessageBox(const std::string &text, unsigned type, const std::string &caption)
{
    // Recorded before an answer is chosen, so a box answered by default is in the list too. With
    // answers {IDNO}, the first box returns IDNO and a second one the default for its own type.
    messages.push_back({text, type, caption});
    if (answers.empty())
        return ConsoleUserInterface::DefaultAnswer(type);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUserInterface::ChooseOpenFile(const std::string &initial,
                                                                 const std::vector<FileFilter> &filters)
{
    // The test for a set hook is needed because calling an empty std::function throws.
    return on_open_file ? on_open_file(initial, filters) : std::nullopt;
}

std::optional<std::string> ScriptedUserInterface::ChooseSaveFile(const std::string &initial,
                                                                 const std::vector<FileFilter> &filters,
                                                                 const std::string &default_extension)
{
    return on_save_file ? on_save_file(initial, filters, default_extension) : std::nullopt;
}

bool ScriptedUserInterface::RunIntegerPrompt(IntegerPromptFields &fields)
{
    // The hook works on the caller's own fields, so what it writes is seen by the caller even when
    // it returns false.
    return on_integer_prompt ? on_integer_prompt(fields) : false;
}

bool ScriptedUserInterface::RunSimpleProper(SimpleProperFields &fields)
{
    return on_simple_proper ? on_simple_proper(fields) : false;
}

bool ScriptedUserInterface::RunConstrutProper(ConstrutProperFields &fields)
{
    return on_construt_proper ? on_construt_proper(fields) : false;
}

bool ScriptedUserInterface::RunCompositProper(CompositProperFields &fields)
{
    return on_composit_proper ? on_composit_proper(fields) : false;
}

bool ScriptedUserInterface::RunNoteProperty(NotePropertyFields &fields)
{
    return on_note_property ? on_note_property(fields) : false;
}

bool ScriptedUserInterface::RunColorSelect(ColorSelectFields &fields)
{
    return on_color_select ? on_color_select(fields) : false;
}

bool ScriptedUserInterface::RunEntityProper(EntityProperFields &fields)
{
    return on_entity_proper ? on_entity_proper(fields) : false;
}

bool ScriptedUserInterface::RunDefProper(DefProperFields &fields)
{
    return on_def_proper ? on_def_proper(fields) : false;
}

bool ScriptedUserInterface::RunNormalProper(NormalProperFields &fields)
{
    return on_normal_proper ? on_normal_proper(fields) : false;
}

bool ScriptedUserInterface::RunDICTProper(ComplexTypesEditor &editor)
{
    return on_dict_proper ? on_dict_proper(editor) : false;
}

bool ScriptedUserInterface::RunCmplxItem(CmplxItemFields &fields)
{
    return on_cmplx_item ? on_cmplx_item(fields) : false;
}

bool ScriptedUserInterface::RunEntSearch(EntSearchFields &fields)
{
    return on_ent_search ? on_ent_search(fields) : false;
}

bool ScriptedUserInterface::RunIdentCtrl(IdentCtrlFields &fields)
{
    return on_ident_ctrl ? on_ident_ctrl(fields) : false;
}

bool ScriptedUserInterface::RunGrpDlg(GrpDlgFields &fields)
{
    return on_grp_dlg ? on_grp_dlg(fields) : false;
}

bool ScriptedUserInterface::RunGlobView(GlobViewFields &fields)
{
    return on_glob_view ? on_glob_view(fields) : false;
}

bool ScriptedUserInterface::RunPageSetup(PageSetupFields &fields)
{
    return on_page_setup ? on_page_setup(fields) : false;
}

bool ScriptedUserInterface::RunShemaNm(ShemaNmFields &fields)
{
    return on_shema_nm ? on_shema_nm(fields) : false;
}

bool ScriptedUserInterface::ChooseFont(FontChoice &choice)
{
    return on_choose_font ? on_choose_font(choice) : false;
}

bool ScriptedUserInterface::SetClipboardText(const std::string &text)
{
    clipboard_text = text;
    return true;
}

bool ScriptedUserInterface::RunGoToLink(GoToLinkFields &fields)
{
    return on_go_to_link ? on_go_to_link(fields) : false;
}

int ScriptedUserInterface::TrackPopupMenu(const PopupMenu &menu)
{
    menus.push_back(menu);
    return on_popup_menu ? on_popup_menu(menu) : 0;
}
