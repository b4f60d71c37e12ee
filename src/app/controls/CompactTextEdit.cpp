/*
 * Sizes a plain text edit by a number of text lines, using the font's metrics.
 */
#include "app/controls/CompactTextEdit.h"

CCompactTextEdit::CCompactTextEdit(const QString &text, int lines, QWidget *parent)
    : QPlainTextEdit(text, parent), line_count(lines)
{
    setTabChangesFocus(true);
}

QSize CCompactTextEdit::sizeHint() const
{
    // About 36 average characters across.
    const int margins = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
    // With a line spacing of 16, 3 lines and margins of 10, the height is 58.
    return {fontMetrics().averageCharWidth() * 36 + margins,
            fontMetrics().lineSpacing() * line_count + margins};
}
