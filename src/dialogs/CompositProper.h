#pragma once

#include "symbols/CompositProperFields.h"

#include <QDialog>

class QComboBox;

// "Настройки страничных ссылок": chooses the partner of a page reference
// among the document's targets, by picking an entry or typing its start.
class CCompositProper : public QDialog
{
    Q_OBJECT
public:
    explicit CCompositProper(const CompositProperFields &fields, QWidget *parent = nullptr);

    // After OK: chosen names the partner, or -1 when nothing matched.
    CompositProperFields Fields() const { return fields; }

    void accept() override;

private:
    CompositProperFields fields;
    QComboBox *refs = nullptr;
};
