#pragma once

#include "platform/Types.h"

#include <QFont>
#include <QRectF>
#include <QStaticText>

#include <string>

// Text measured and laid out once per font and text: the labels of a
// diagram are the same at every repaint, and shaping them is the dearest
// part of drawing. Fonts have pixel sizes in logical units and no hinting,
// so a layout holds on every device and at every zoom. Holds a bounded
// number of texts for the whole program (the user interface thread).
class TextCache
{
public:
    struct Entry
    {
        QStaticText layout; // plain text, top-left at (0, 0)
        CSize extent;       // advance, and the font's line height
        QRectF bounds;      // covers the cell and every pixel of ink, from the cell's top-left
    };

    struct Font
    {
        QFont font;
        int id; // a small number standing for the font, for Get
    };
    // The Qt font of a LOGFONT (QPainterSurface::FontFromLogFont), made once.
    static const Font &FontOf(const LOGFONT &font);
    // Valid until the next Get.
    static const Entry &Get(const QFont &font, int font_id, const std::string &text);
};
