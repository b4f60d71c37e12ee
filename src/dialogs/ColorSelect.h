#pragma once

#include "symbols/ColorSelectFields.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QFrame;

// "Выбор цвета": the object and the text colour, each with a swatch. While
// the colours are mixed the swatches stay blank until one is picked.
class CColorSelect : public QDialog
{
    Q_OBJECT
public:
    explicit CColorSelect(const ColorSelectFields &fields, QWidget *parent = nullptr);

    ColorSelectFields Fields() const { return fields; }

    // The colour picker the two buttons run; the system's by default.
    // Returns nothing when the person cancels it.
    std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)> pick_color;

private:
    void Pick(COLORREF &color);
    void ShowSwatches();

    ColorSelectFields fields;
    QFrame *obj_swatch = nullptr;
    QFrame *txt_swatch = nullptr;
};
