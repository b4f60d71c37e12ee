#pragma once

#include "export/CmplxItemFields.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

// "Добавление комплексного типа": puts a complex type together from the
// document's entities; names may be taken more than once.
class CCmplxItem : public QDialog
{
    Q_OBJECT
public:
    explicit CCmplxItem(const CmplxItemFields &fields, QWidget *parent = nullptr);

    CmplxItemFields Fields() const { return fields; }

    void accept() override;

private:
    void OnTake();
    void OnRemove();
    void ShowComponents();

    CmplxItemFields fields;
    QListWidget *available_list = nullptr;
    QListWidget *component_list = nullptr;
    QCheckBox *max_id_check = nullptr;
};
