#pragma once

#include "symbols/SimpleProperFields.h"

#include <QDialog>

class QComboBox;

// "Простой тип данных": picks one of the eight simple types.
class CSimpleProper : public QDialog
{
    Q_OBJECT
public:
    explicit CSimpleProper(const SimpleProperFields &fields, QWidget *parent = nullptr);

    SimpleProperFields Fields() const;

private:
    QComboBox *type_list = nullptr;
};
