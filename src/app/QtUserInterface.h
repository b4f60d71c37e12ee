#pragma once

#include "platform/UserInterface.h"

#include <memory>

class QMenu;
class QWidget;

// The user interface with windows: message boxes, file dialogs and one
// method per modal dialog, each opening its QDialog on the fields.
class QtUserInterface : public UserInterface
{
public:
    // Boxes and dialogs open over the parent (the main window); null until
    // it exists.
    void SetParent(QWidget *widget) { parent = widget; }
    QWidget *Parent() const { return parent; }

    int MessageBox(const std::string &text, unsigned type, const std::string &caption) override;
    std::optional<std::string> ChooseOpenFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters) override;
    std::optional<std::string> ChooseSaveFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters,
                                              const std::string &default_extension) override;
    bool SetClipboardText(const std::string &text) override;
    bool RunSimpleProper(SimpleProperFields &fields) override;
    bool RunConstrutProper(ConstrutProperFields &fields) override;
    bool RunCompositProper(CompositProperFields &fields) override;
    bool RunNoteProperty(NotePropertyFields &fields) override;
    bool RunColorSelect(ColorSelectFields &fields) override;
    bool RunIntegerPrompt(IntegerPromptFields &fields) override;
    bool RunDICTProper(ComplexTypesEditor &editor) override;
    bool RunCmplxItem(CmplxItemFields &fields) override;
    bool RunEntityProper(EntityProperFields &fields) override;
    bool RunDefProper(DefProperFields &fields) override;
    bool RunNormalProper(NormalProperFields &fields) override;
    bool RunEntSearch(EntSearchFields &fields) override;
    bool RunIdentCtrl(IdentCtrlFields &fields) override;
    bool RunGrpDlg(GrpDlgFields &fields) override;
    bool RunGlobView(GlobViewFields &fields) override;
    bool RunPageSetup(PageSetupFields &fields) override;
    bool RunShemaNm(ShemaNmFields &fields) override;
    bool RunGoToLink(GoToLinkFields &fields) override;
    bool ChooseFont(FontChoice &choice) override;
    // A QMenu at the mouse.
    int TrackPopupMenu(const PopupMenu &menu) override;

    // The QMenu of a context menu: each entry an action whose data is its
    // command id, disabled entries greyed, sub-menus and separators kept.
    static std::unique_ptr<QMenu> MakeMenu(const PopupMenu &menu, QWidget *parent);

private:
    // Borrowed, not owned: the application object owns the main window and passes it in once
    // built.
    QWidget *parent = nullptr;
};
