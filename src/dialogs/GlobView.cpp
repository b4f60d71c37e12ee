/*
 * Edits the settings of four object classes through one shared set of controls, with shown_class
 * telling which class they stand for. The colour and font buttons work on the private fields
 * directly through EditClassColors and EditClassFont. The width stays in the spin box until the
 * class is switched or OK is pressed, so both paths store it first.
 */
#include "dialogs/GlobView.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The spin arrows step up to this; a larger width from a file is still
// shown as it is.
constexpr int largest_width = 50;

} // namespace

CGlobView::CGlobView(const GlobViewFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Настройки вида объектов"));

    class_combo = new QComboBox(this);
    class_combo->setObjectName(QStringLiteral("1074"));
    class_combo->addItems({QStringLiteral("Сущности"), QStringLiteral("Другие объекты"),
                           QStringLiteral("Связи наследования"), QStringLiteral("Связи атрибутов")});
    // The edit and its spin arrows are one control here.
    width_spin = new QSpinBox(this);
    width_spin->setObjectName(QStringLiteral("1076"));
    QPushButton *colour = MakeCommandButton(QStringLiteral("Цвет "), QStringLiteral("1018"), this);
    QPushButton *font = MakeCommandButton(QStringLiteral("Шрифт..."), QStringLiteral("1008"), this);
    face_label = new QLabel(this);
    face_label->setObjectName(QStringLiteral("1078"));
    size_label = new QLabel(this);
    size_label->setObjectName(QStringLiteral("1079"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Объект:"), class_combo);
    form->addRow(QStringLiteral("Толщина линий:"), width_spin);
    form->addRow(QStringLiteral("Шрифт: "), face_label);
    form->addRow(QStringLiteral("Размер:"), size_label);
    auto *choices = new QHBoxLayout;
    choices->addWidget(colour);
    choices->addWidget(font);
    choices->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addStretch(1);
    layout->addWidget(AddOkCancel(this));

    // The width must be stored before ShowClass, which overwrites both shown_class and the spin
    // box. Going from class 0 to class 2 with 7 typed stores 7 for class 0, then loads the width
    // of class 2.
    connect(class_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        StoreClassWidth(fields, shown_class, width_spin->cleanText().toStdString());
        ShowClass(index);
    });
    connect(colour, &QPushButton::clicked, this, [this] { EditClassColors(fields, shown_class); });
    // The labels are refreshed only when EditClassFont reports true; otherwise they already match
    // the fields.
    connect(font, &QPushButton::clicked, this, [this] {
        if (EditClassFont(fields, shown_class))
            ShowFont();
    });
    // Matches the combo, which selected its first item when the items were added, before its
    // signal was connected.
    ShowClass(0);
    setMinimumWidth(340);
}

// Makes the given class current and loads its values. The clamp keeps the array indexes within 0
// to 3, so a combo index of -1 shows class 0.
void CGlobView::ShowClass(int class_index)
{
    shown_class = std::clamp(class_index, 0, 3);
    const int width = fields.obj_width[shown_class];
    // The range goes first because setValue cuts a value to the current range. A width of 80 gives
    // 0 to 80, a width of 12 gives 0 to 50, worked out anew for each class.
    width_spin->setRange(0, std::max(largest_width, width));
    width_spin->setValue(width);
    ShowFont();
}

// Separate from ShowClass so that a font change can refresh the labels without reloading the spin
// box, which would lose a width typed but not yet stored.
void CGlobView::ShowFont()
{
    face_label->setText(QString::fromStdString(fields.default_font[shown_class].lfFaceName));
    size_label->setText(QString::number(fields.font_size[shown_class]));
}

// The combo stores a width only when leaving a class, so the class still on screen has to be
// stored here.
void CGlobView::accept()
{
    StoreClassWidth(fields, shown_class, width_spin->cleanText().toStdString());
    QDialog::accept();
}
