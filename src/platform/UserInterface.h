#pragma once

#include <optional>
#include <string>
#include <vector>

// The only way the core talks to the person. The Qt application implements
// it with real dialogs; tests implement it with a script of answers; the
// command line uses the console implementation, which prints messages to
// stderr and takes each box's default button.

// Message box buttons, icons and default buttons (the values of Win32).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;

constexpr unsigned MB_BUTTON_MASK = 0x0f;
constexpr unsigned MB_ICON_MASK = 0xf0;
constexpr unsigned MB_DEFBUTTON_MASK = 0xf00;

// Message box answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct FileFilter
{
    std::string description; // "Файлы qelb(*.qelb)"
    std::string pattern;     // "*.qelb"
};

// Dialog field structs live beside the code that fills them.
struct IntegerPromptFields;
struct SimpleProperFields;
struct ConstrutProperFields;
struct CompositProperFields;
struct NotePropertyFields;
struct ColorSelectFields;
struct EntityProperFields;
struct DefProperFields;
struct NormalProperFields;
struct CmplxItemFields;
struct EntSearchFields;
struct IdentCtrlFields;
struct GrpDlgFields;
struct GlobViewFields;
struct PageSetupFields;
struct ShemaNmFields;
struct FontChoice;
struct GoToLinkFields;
struct PopupMenu;
class ComplexTypesEditor; // the complex types dialog works on it while it is open

class UserInterface
{
public:
    virtual ~UserInterface() = default;

    // type combines MB_ buttons, icon and default button; returns an ID answer.
    virtual int MessageBox(const std::string &text, unsigned type = MB_OK,
                           const std::string &caption = {}) = 0;
    // A question before something that cannot be taken back lightly: the
    // stop icon, "Нет" the default. True on "Да".
    bool Confirm(const std::string &question);

    virtual std::optional<std::string> ChooseOpenFile(const std::string &initial,
                                                      const std::vector<FileFilter> &filters) = 0;
    // default_extension ("qelb", no dot) is appended when the person types none.
    virtual std::optional<std::string> ChooseSaveFile(const std::string &initial,
                                                      const std::vector<FileFilter> &filters,
                                                      const std::string &default_extension) = 0;

    // Modal dialogs: each fills its struct, returns true on OK with the edited
    // fields, false on Cancel. A user interface without windows cancels.
    virtual bool RunIntegerPrompt(IntegerPromptFields &) { return false; }
    virtual bool RunSimpleProper(SimpleProperFields &) { return false; }
    virtual bool RunConstrutProper(ConstrutProperFields &) { return false; }
    virtual bool RunCompositProper(CompositProperFields &) { return false; }
    virtual bool RunNoteProperty(NotePropertyFields &) { return false; }
    virtual bool RunColorSelect(ColorSelectFields &) { return false; }
    virtual bool RunEntityProper(EntityProperFields &) { return false; }
    virtual bool RunDefProper(DefProperFields &) { return false; }
    virtual bool RunNormalProper(NormalProperFields &) { return false; }
    virtual bool RunDICTProper(ComplexTypesEditor &) { return false; }
    virtual bool RunCmplxItem(CmplxItemFields &) { return false; }
    // The search and the identifier list hand back what outlives a Cancel
    // (the search history and check boxes, the identifier changes made)
    // whatever the answer.
    virtual bool RunEntSearch(EntSearchFields &) { return false; }
    virtual bool RunIdentCtrl(IdentCtrlFields &) { return false; }
    virtual bool RunGrpDlg(GrpDlgFields &) { return false; }
    virtual bool RunGlobView(GlobViewFields &) { return false; }
    virtual bool RunPageSetup(PageSetupFields &) { return false; }
    virtual bool RunShemaNm(ShemaNmFields &) { return false; }
    virtual bool RunGoToLink(GoToLinkFields &) { return false; }
    // The system font dialog.
    virtual bool ChooseFont(FontChoice &) { return false; }

    // Shows a context menu at the mouse and returns the command id of the
    // entry chosen, 0 when the menu was dismissed.
    virtual int TrackPopupMenu(const PopupMenu &) { return 0; }

    // Replaces the clipboard's content with plain text; false when there is no clipboard.
    virtual bool SetClipboardText(const std::string &) { return false; }
};

// The user interface of this process: the console one until the application
// (or a test) installs its own. Never null.
UserInterface &AppUserInterface();
void SetAppUserInterface(UserInterface *ui); // null restores the console one
