#pragma once

#include "platform/PopupMenu.h"
#include "platform/UserInterface.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A user interface driven by a script: it records every message box and
// answers from a queue (the box's default button once the queue is empty);
// file choosers and dialogs answer through the hooks a test sets.
// While it exists it is the process's user interface.
class ScriptedUserInterface : public UserInterface
{
public:
    // One message box as the caller asked for it; the answer given is not kept.
    struct Message
    {
        std::string text;
        unsigned type = 0;
        std::string caption;
    };

    // Construction registers the object for the whole process, so create it before the code under
    // test asks the user something.
    ScriptedUserInterface();
    ~ScriptedUserInterface() override;

    int MessageBox(const std::string &text, unsigned type, const std::string &caption) override;
    std::optional<std::string> ChooseOpenFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters) override;
    std::optional<std::string> ChooseSaveFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters,
                                              const std::string &default_extension) override;
    bool RunIntegerPrompt(IntegerPromptFields &fields) override;
    bool RunSimpleProper(SimpleProperFields &fields) override;
    bool RunConstrutProper(ConstrutProperFields &fields) override;
    bool RunCompositProper(CompositProperFields &fields) override;
    bool RunNoteProperty(NotePropertyFields &fields) override;
    bool RunColorSelect(ColorSelectFields &fields) override;
    bool RunEntityProper(EntityProperFields &fields) override;
    bool RunDefProper(DefProperFields &fields) override;
    bool RunNormalProper(NormalProperFields &fields) override;
    bool RunDICTProper(ComplexTypesEditor &editor) override;
    bool RunCmplxItem(CmplxItemFields &fields) override;
    bool RunEntSearch(EntSearchFields &fields) override;
    bool RunIdentCtrl(IdentCtrlFields &fields) override;
    bool RunGrpDlg(GrpDlgFields &fields) override;
    bool RunGlobView(GlobViewFields &fields) override;
    bool RunPageSetup(PageSetupFields &fields) override;
    bool RunShemaNm(ShemaNmFields &fields) override;
    bool RunGoToLink(GoToLinkFields &fields) override;
    bool ChooseFont(FontChoice &choice) override;
    // Records the menu; on_popup_menu picks the entry (none without it).
    int TrackPopupMenu(const PopupMenu &menu) override;
    // Replaces the earlier text and reports success every time; a failing clipboard cannot be
    // scripted here.
    bool SetClipboardText(const std::string &text) override;

    // Used from the front, one per message box whatever its type or text, so the order must match
    // the order of the boxes. Answers left over stay in the queue.
    std::deque<int> answers;
    std::vector<Message> messages;

    // Returns the chosen path, or nullopt to play a cancelled chooser.
    std::function<std::optional<std::string>(const std::string &, const std::vector<FileFilter> &)>
        on_open_file;
    std::function<std::optional<std::string>(const std::string &, const std::vector<FileFilter> &,
                                             const std::string &)>
        on_save_file;
    // For this and the dialog hooks below, returning true plays OK and false plays Cancel. A hook
    // set with a lambda that captures test variables by reference must not be called after those
    // variables are gone.
    std::function<bool(IntegerPromptFields &)> on_integer_prompt;
    std::function<bool(SimpleProperFields &)> on_simple_proper;
    std::function<bool(ConstrutProperFields &)> on_construt_proper;
    std::function<bool(CompositProperFields &)> on_composit_proper;
    std::function<bool(NotePropertyFields &)> on_note_property;
    std::function<bool(ColorSelectFields &)> on_color_select;
    std::function<bool(EntityProperFields &)> on_entity_proper;
    std::function<bool(DefProperFields &)> on_def_proper;
    std::function<bool(NormalProperFields &)> on_normal_proper;
    std::function<bool(ComplexTypesEditor &)> on_dict_proper;
    std::function<bool(CmplxItemFields &)> on_cmplx_item;
    std::function<bool(EntSearchFields &)> on_ent_search;
    std::function<bool(IdentCtrlFields &)> on_ident_ctrl;
    std::function<bool(GrpDlgFields &)> on_grp_dlg;
    std::function<bool(GlobViewFields &)> on_glob_view;
    std::function<bool(PageSetupFields &)> on_page_setup;
    std::function<bool(ShemaNmFields &)> on_shema_nm;
    std::function<bool(GoToLinkFields &)> on_go_to_link;
    std::function<bool(FontChoice &)> on_choose_font;
    // Returns the command of the picked entry, or 0 for none. The menu is already in menus when
    // this runs.
    std::function<int(const PopupMenu &)> on_popup_menu;
    std::vector<PopupMenu> menus; // every context menu shown, in order
    std::string clipboard_text;   // the last text put on the clipboard
};
