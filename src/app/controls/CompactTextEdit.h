#pragma once

#include <QPlainTextEdit>

// A multi-line edit that asks for room for a few lines only; it still
// grows with the dialog. Tab moves the focus on instead of typing a tab.
class CCompactTextEdit : public QPlainTextEdit
{
public:
    CCompactTextEdit(const QString &text, int lines, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int line_count;
};
