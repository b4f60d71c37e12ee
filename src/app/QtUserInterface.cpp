/*
 * Answers the program's requests for user input with Qt widgets: message boxes, file choosers,
 * property dialogs, context menus, fonts and the clipboard. Most methods build a dialog on the
 * stack over the shared parent, run it through ModalRun::Exec so that the keyboard focus comes
 * back afterwards, and turn the result into plain values for the caller. The property dialogs go
 * through two templates that differ in what a Cancel does to the fields. Strings are std::string
 * at the interface and QString inside.
 */
#include "app/QtUserInterface.h"

#include "app/FileProgress.h"
#include "app/ModalRun.h"
#include "dialogs/CmplxItem.h"
#include "dialogs/ColorSelect.h"
#include "dialogs/CompositProper.h"
#include "dialogs/ConstrutProper.h"
#include "dialogs/DefProper.h"
#include "dialogs/DICTProper.h"
#include "dialogs/EntityProper.h"
#include "dialogs/EntSearchDlg.h"
#include "dialogs/GlobView.h"
#include "dialogs/GoToLink.h"
#include "dialogs/GrpDlg.h"
#include "dialogs/IDeditDlg.h"
#include "dialogs/IdentCtrl.h"
#include "dialogs/NormalProper.h"
#include "dialogs/NoteProperty.h"
#include "dialogs/PageSetup.h"
#include "dialogs/ShemaNm.h"
#include "dialogs/SimpleProper.h"
#include "platform/FontChoice.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

const QString APP_CAPTION = QStringLiteral("Vorlin++");

// Masks out the icon bits first, so the button and default-button flags in the same word do not
// disturb the choice: MB_YESNO | MB_ICONQUESTION gives Question, and a type without a known icon
// gives NoIcon.
QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICON_MASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Ties a button's caption and Qt role to the answer that MessageBox returns for it.
struct BoxButton
{
    QString text;
    QMessageBox::ButtonRole role;
    int answer;
};

// The order of the list matters twice: the default-button flag counts along it, and its last entry
// is the answer when no button was recorded as clicked. An unknown button type gives a lone OK, so
// the list is never empty.
std::vector<BoxButton> ButtonsOf(unsigned type)
{
    const BoxButton ok{QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK};
    const BoxButton cancel{QStringLiteral("Отмена"), QMessageBox::RejectRole, IDCANCEL};
    const BoxButton yes{QStringLiteral("Да"), QMessageBox::YesRole, IDYES};
    const BoxButton no{QStringLiteral("Нет"), QMessageBox::NoRole, IDNO};
    switch (type & MB_BUTTON_MASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    default:
        return {ok};
    }
}

// "Файлы qelb(*.qelb)" already names its pattern; a bare description gets it appended.
QString FilterString(const std::vector<FileFilter> &filters)
{
    QStringList parts;
    for (const FileFilter &filter : filters) {
        // "*.*" of the other platform would miss files without a dot here.
        const QString pattern =
            filter.pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(filter.pattern);
        QString description = QString::fromStdString(filter.description);
        // An opening parenthesis is taken as a pattern already in place. So "Все файлы (*.*)"
        // becomes "Все файлы (*)", "Файлы qelb(*.qelb)" stays as it is, and a bare "Text" with the
        // pattern "*.txt" becomes "Text (*.txt)".
        if (description.contains(QLatin1Char('(')))
            description.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        else
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        parts << description;
    }
    // Qt splits a filter string into its entries at the double semicolon.
    return parts.join(QStringLiteral(";;"));
}

// The accept caption is a parameter because the open and the save dialog share these labels but
// not that button's text.
void LabelInRussian(QFileDialog &dialog, const QString &accept)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
}

// The starting point may be a folder, an existing file or a file still to be created. A folder
// just sets the directory; for a file the name is filled in too, so "/home/u/a.qelb" opens /home/u
// with a.qelb selected. A bare name resolves against the working directory.
void StartAt(QFileDialog &dialog, const std::string &initial)
{
    if (initial.empty())
        return;
    const QFileInfo info(QString::fromStdString(initial));
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
        return;
    }
    // When the folder is gone the dialog keeps its own directory, but the file name is still
    // offered.
    if (info.dir().exists())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

// Runs a property dialog on a copy of the fields; OK hands its edited copy back.
template <class Dialog, class Fields> bool RunDialog(Fields &fields, QWidget *parent)
{
    Dialog dialog(fields, parent);
    if (ModalRun::Exec(dialog) != QDialog::Accepted)
        return false;
    // Reached on OK alone, so after a false result the caller's fields hold what they held before.
    fields = dialog.Fields();
    return true;
}

// The same for the dialogs whose fields outlive a Cancel.
template <class Dialog, class Fields> bool RunDialogKeepingFields(Fields &fields, QWidget *parent)
{
    Dialog dialog(fields, parent);
    const bool confirmed = ModalRun::Exec(dialog) == QDialog::Accepted;
    // Copied back before the result is looked at, so what was entered survives a Cancel. Callers
    // have to go by the returned bool, not by a change in the fields.
    fields = dialog.Fields();
    return confirmed;
}

} // namespace

// Unpacks the type word into icon, buttons and default button, runs the box and maps the clicked
// button back to its IDOK, IDCANCEL, IDYES or IDNO. An empty caption falls back to the program's
// name.
int QtUserInterface::MessageBox(const std::string &text, unsigned type, const std::string &caption)
{
    QMessageBox box(IconOf(type), caption.empty() ? APP_CAPTION : QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::NoButton, parent);
    const std::vector<BoxButton> buttons = ButtonsOf(type);
    // The box owns the buttons it creates; these pointers serve for comparison and stay valid as
    // long as the box does.
    std::vector<std::pair<QAbstractButton *, int>> answers;
    for (const BoxButton &button : buttons)
        answers.emplace_back(box.addButton(button.text, button.role), button.answer);
    // The division turns the default-button bits into an index from zero: no flag gives 0 and
    // MB_DEFBUTTON2 gives 1. The minimum keeps an index past the end on the last button, so
    // MB_YESNO with MB_DEFBUTTON3 selects No.
    const std::size_t default_index =
        std::min<std::size_t>((type & MB_DEFBUTTON_MASK) / MB_DEFBUTTON2, answers.size() - 1);
    box.setDefaultButton(static_cast<QPushButton *>(answers[default_index].first));
    // Escape and the close button answer Cancel where there is one, else No
    // (Qt's choice for a Yes/No box), else OK.
    const CFileProgress::Question asking;
    ModalRun::Exec(box);
    for (const auto &[button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    return answers.back().second;
}

// Cancel gives nullopt. The dialog accepts one existing file, but OpenDocumentFile tests the path
// again, because a path can also reach it from the command line.
std::optional<std::string> QtUserInterface::ChooseOpenFile(const std::string &initial,
                                                           const std::vector<FileFilter> &filters)
{
    QFileDialog dialog(parent, QStringLiteral("Открыть"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FilterString(filters));
    LabelInRussian(dialog, QStringLiteral("Открыть"));
    StartAt(dialog, initial);
    if (ModalRun::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const std::string &initial,
                                                           const std::vector<FileFilter> &filters,
                                                           const std::string &default_extension)
{
    QFileDialog dialog(parent, QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterString(filters));
    // The suffix is added when the typed name has none, before selectedFiles returns it. "plan"
    // with the extension "qelb" is therefore already "plan.qelb" when the overwrite test looks for
    // it.
    dialog.setDefaultSuffix(QString::fromStdString(default_extension));
    // Our own overwrite question, so that it reads in Russian.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    LabelInRussian(dialog, QStringLiteral("Сохранить"));
    StartAt(dialog, initial);
    // Answering No to the overwrite question runs the same dialog object again, so the person can
    // pick another name from where they were. The loop ends with a new name, a Yes, or a Cancel of
    // the file dialog.
    while (ModalRun::Exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().first();
        if (!QFileInfo::exists(path))
            return path.toStdString();
        const std::string question =
            QStringLiteral("%1 уже существует.\nВы хотите заменить его?").arg(path).toStdString();
        // MB_DEFBUTTON2 makes No the default, so a hasty Enter does not replace a file.
        if (MessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, "Сохранить как") == IDYES)
            return path.toStdString();
    }
    return std::nullopt;
}

// As in the other methods built on RunDialog, true means OK was pressed and the fields now carry
// the edits.
bool QtUserInterface::RunSimpleProper(SimpleProperFields &fields)
{
    return RunDialog<CSimpleProper>(fields, parent);
}

bool QtUserInterface::RunConstrutProper(ConstrutProperFields &fields)
{
    return RunDialog<CConstrutProper>(fields, parent);
}

bool QtUserInterface::RunCompositProper(CompositProperFields &fields)
{
    return RunDialog<CCompositProper>(fields, parent);
}

bool QtUserInterface::RunNoteProperty(NotePropertyFields &fields)
{
    return RunDialog<CNoteProperty>(fields, parent);
}

bool QtUserInterface::RunColorSelect(ColorSelectFields &fields)
{
    return RunDialog<CColorSelect>(fields, parent);
}

bool QtUserInterface::RunIntegerPrompt(IntegerPromptFields &fields)
{
    return RunDialog<CIDeditDlg>(fields, parent);
}

// This one bypasses RunDialog: the dialog gets the editor itself and nothing is copied back here,
// so the return value says how the dialog was closed and no more.
bool QtUserInterface::RunDICTProper(ComplexTypesEditor &editor)
{
    CDICTProper dialog(editor, parent);
    return ModalRun::Exec(dialog) == QDialog::Accepted;
}

bool QtUserInterface::RunCmplxItem(CmplxItemFields &fields)
{
    return RunDialog<CCmplxItem>(fields, parent);
}

bool QtUserInterface::RunEntityProper(EntityProperFields &fields)
{
    return RunDialog<CEntityProper>(fields, parent);
}

bool QtUserInterface::RunDefProper(DefProperFields &fields)
{
    return RunDialog<CDefProper>(fields, parent);
}

bool QtUserInterface::RunNormalProper(NormalProperFields &fields)
{
    return RunDialog<CNormalProper>(fields, parent);
}

// The fields are updated even after a Cancel, so the next call can start from the last entries if
// the caller keeps them.
bool QtUserInterface::RunEntSearch(EntSearchFields &fields)
{
    return RunDialogKeepingFields<CEntSearchDlg>(fields, parent);
}

bool QtUserInterface::RunIdentCtrl(IdentCtrlFields &fields)
{
    return RunDialogKeepingFields<CIdentCtrl>(fields, parent);
}

bool QtUserInterface::RunGrpDlg(GrpDlgFields &fields)
{
    return RunDialog<CGrpDlg>(fields, parent);
}

bool QtUserInterface::RunGlobView(GlobViewFields &fields)
{
    return RunDialog<CGlobView>(fields, parent);
}

bool QtUserInterface::RunPageSetup(PageSetupFields &fields)
{
    return RunDialog<CPageSetup>(fields, parent);
}

bool QtUserInterface::RunShemaNm(ShemaNmFields &fields)
{
    return RunDialog<CShemaNm>(fields, parent);
}

bool QtUserInterface::RunGoToLink(GoToLinkFields &fields)
{
    return RunDialog<CGoToLink>(fields, parent);
}

// Blocks until the menu closes. Zero means nothing was chosen, so an entry with the id 0 could not
// be told from a dismissed menu. The menu has to live until the id is read, because the chosen
// action belongs to it.
int QtUserInterface::TrackPopupMenu(const PopupMenu &menu)
{
    const std::unique_ptr<QMenu> shown = MakeMenu(menu, parent);
    const QAction *chosen = shown->exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

// Separate from TrackPopupMenu, so a menu can be built without being shown. The returned pointer
// owns the menu although it also has a Qt parent; it must be released before that parent is
// destroyed, or the menu would be deleted twice.
std::unique_ptr<QMenu> QtUserInterface::MakeMenu(const PopupMenu &menu, QWidget *parent)
{
    auto shown = std::make_unique<QMenu>(parent);
    shown->setObjectName(QString::fromStdString(menu.name));
    // A named std::function, because the lambda has to call itself for nested menus. It refers to
    // itself by reference and so must not outlive this call.
    const std::function<void(QMenu &, const std::vector<PopupMenuEntry> &)> add =
        [&add](QMenu &to, const std::vector<PopupMenuEntry> &entries) {
            for (const PopupMenuEntry &entry : entries) {
                if (entry.IsSeparator()) {
                    to.addSeparator();
                } else if (!entry.entries.empty()) {
                    // An entry with children becomes a sub-menu and its own id is not used; the
                    // leaves alone carry ids. The new menu belongs to the one it is added to.
                    QMenu *sub = to.addMenu(QString::fromStdString(entry.text));
                    sub->setEnabled(entry.enabled);
                    add(*sub, entry.entries);
                } else {
                    QAction *action = to.addAction(QString::fromStdString(entry.text));
                    action->setData(entry.id);
                    action->setEnabled(entry.enabled);
                }
            }
        };
    add(*shown, menu.entries);
    return shown;
}

bool QtUserInterface::ChooseFont(FontChoice &choice)
{
    QFont initial(QString::fromStdString(choice.face));
    // The size is kept in tenths of a point, so 105 means 10.5. Zero or less leaves Qt's default
    // size, since setPointSizeF needs a positive value.
    if (choice.point_tenths > 0)
        initial.setPointSizeF(choice.point_tenths / 10.0);
    // The clamp holds the weight within the span of QFont's named weights, Thin to Black: 0
    // becomes 100, while 400 passes unchanged.
    initial.setWeight(QFont::Weight(std::clamp(choice.weight, 100, 900)));
    initial.setItalic(choice.italic);
    QFontDialog dialog(initial, parent);
    dialog.setWindowTitle(QStringLiteral("Шрифт"));
    // Qt's own dialog, so that its effects part (the only group with check
    // boxes) can be hidden: the fonts here have no underline or strike-out.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        if (group->findChild<QCheckBox *>())
            group->hide();
    if (ModalRun::Exec(dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    choice.face = chosen.family().toStdString();
    // Rounded rather than cut off, so a product that lands just below a whole number, such as
    // 101.99, is stored as 102 and not 101.
    choice.point_tenths = static_cast<int>(std::lround(chosen.pointSizeF() * 10));
    choice.weight = chosen.weight();
    choice.italic = chosen.italic();
    return true;
}

// Replaces the clipboard's content; false means that Qt gave no clipboard object.
bool QtUserInterface::SetClipboardText(const std::string &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}
