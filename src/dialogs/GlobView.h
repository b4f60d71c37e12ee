#pragma once

#include "view/GlobViewFields.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

// "Настройки вида объектов": the line width, colours and font of each of
// the four object classes, one class shown at a time.
class CGlobView : public QDialog
{
    Q_OBJECT
public:
    explicit CGlobView(const GlobViewFields &fields, QWidget *parent = nullptr);

    const GlobViewFields &Fields() const { return fields; }

    void accept() override;

private:
    void ShowClass(int class_index);
    void ShowFont();

    GlobViewFields fields;
    int shown_class = 0;
    QComboBox *class_combo = nullptr;
    QSpinBox *width_spin = nullptr;
    QLabel *face_label = nullptr;
    QLabel *size_label = nullptr;
};
