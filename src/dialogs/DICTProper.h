#pragma once

#include <QDialog>

class ComplexTypesEditor;
class QListWidget;

// "Комплексные типы для формата DICT": the list of complex types with the
// buttons that add, remove, change and renumber them and save a WS file.
// It works on the editor's working copy; the caller commits it on OK.
class CDICTProper : public QDialog
{
    Q_OBJECT
public:
    explicit CDICTProper(ComplexTypesEditor &editor, QWidget *parent = nullptr);

private:
    // The working-copy index of the selected entry, -1 without one.
    int SelectedIndex() const;
    void Apply(bool changed);
    void Fill();

    ComplexTypesEditor &editor;
    QListWidget *list = nullptr;
};
