/*
 * Shows an object colour and a text colour as swatches and lets the person replace either. A
 * button passes its colour in the dialog's copy of the fields to Pick(), which runs the picker,
 * stores the answer and repaints both swatches. The copy changes with every pick, before OK, so a
 * caller has to look at the dialog's result before using Fields().
 */
#include "dialogs/ColorSelect.h"

#include "app/controls/OkCancel.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// COLORREF holds only red, green and blue, so any alpha in the QColor is dropped.
COLORREF ToColorRef(const QColor &color)
{
    return RGB(color.red(), color.green(), color.blue());
}

QFrame *MakeSwatch(const QString &id, QWidget *parent)
{
    auto *swatch = new QFrame(parent);
    swatch->setObjectName(id);
    swatch->setFrameShape(QFrame::Box);
    swatch->setMinimumSize(48, 24);
    return swatch;
}

std::optional<QColor> SystemColorPicker(const QColor &initial, QWidget *parent)
{
    // Cancelling the Qt dialog yields an invalid colour, which is turned into an empty optional
    // here.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace

CColorSelect::CColorSelect(const ColorSelectFields &initial, QWidget *parent)
    : QDialog(parent), pick_color(SystemColorPicker), fields(initial)
{
    setWindowTitle(QStringLiteral("Выбор цвета"));

    auto *obj_button = new QPushButton(QStringLiteral("Выбрать цвет объекта"), this);
    obj_button->setObjectName(QStringLiteral("1002"));
    obj_button->setAutoDefault(false);
    auto *txt_button = new QPushButton(QStringLiteral("Выбрать цвет текста"), this);
    txt_button->setObjectName(QStringLiteral("1003"));
    txt_button->setAutoDefault(false);
    obj_swatch = MakeSwatch(QStringLiteral("1004"), this);
    txt_swatch = MakeSwatch(QStringLiteral("1005"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(obj_button, 0, 0);
    grid->addWidget(obj_swatch, 0, 1);
    grid->addWidget(txt_button, 1, 0);
    grid->addWidget(txt_swatch, 1, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(AddOkCancel(this));

    // The colour is passed by reference, so Pick() writes straight into fields.
    connect(obj_button, &QPushButton::clicked, this, [this] { Pick(fields.obj_color); });
    connect(txt_button, &QPushButton::clicked, this, [this] { Pick(fields.txt_color); });
    ShowSwatches();
}

void CColorSelect::Pick(COLORREF &color)
{
    // Going through pick_color rather than QColorDialog lets a caller substitute another picker
    // after construction.
    const std::optional<QColor> chosen = pick_color(ToQColor(color), this);
    if (!chosen)
        return;
    color = ToColorRef(*chosen);
    // One pick ends the mixed state for both colours: the other swatch then shows the value
    // already stored in its field.
    fields.mixed = false;
    ShowSwatches();
}

void CColorSelect::ShowSwatches()
{
    // Mixed colours have no single colour to show: the swatches keep the
    // dialog's own background.
    for (auto [swatch, color] :
         {std::pair{obj_swatch, fields.obj_color}, std::pair{txt_swatch, fields.txt_color}}) {
        // A QFrame paints its Window colour only when auto-fill is on.
        swatch->setAutoFillBackground(!fields.mixed);
        // Starting from the dialog's palette on each call means no colour from an earlier call is
        // carried over.
        QPalette palette = this->palette();
        if (!fields.mixed)
            palette.setColor(QPalette::Window, ToQColor(color));
        swatch->setPalette(palette);
        swatch->update();
    }
}
