#pragma once

#include "platform/Types.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>

class CVorlinDoc;
class CVorlinView;
class Surface;

// Pictures of the diagram for the picture exports and the clipboard: SVG
// written by SvgSurface (texts stay text, one group per object), PNG
// painted through QPainterSurface. Both measure text as the screen does.
class CPictureWriter
{
public:
    struct Picture
    {
        std::function<void(Surface &)> draw;
        CRect frame;           // the sheet rectangle shown, document units (y down)
        bool printing = false; // drawn as the printer draws
        std::string title;
    };

    // The whole sheet, and whatever lies beyond its edges.
    static Picture Sheet(const CVorlinView &view);
    // Page page as it is printed.
    static Picture Page(const CVorlinView &view, int page);
    // The selected objects drawn unselected, cut to what they cover with a
    // margin; nullopt when nothing is selected.
    static std::optional<Picture> Selection(const CVorlinDoc &doc);

    static std::string Svg(const Picture &picture);
    // At dpi, or less where the picture would be too large to hold.
    static QImage Png(const Picture &picture, double dpi = PNG_DPI);

    // "Скопировать рисунок в буфер обмена": the selection as SVG and as a
    // PNG image. False when nothing is selected.
    static bool CopySelection(const CVorlinDoc &doc);

    // The command line's svg and png exports: the sheet, or page (one of
    // the sheet's) when it is not 0. False with the reason in error.
    static bool WriteSvg(const CVorlinView &view, int page, const std::string &path, std::string &error);
    static bool WritePng(const CVorlinView &view, int page, const std::string &path, std::string &error);

    // Twice the screen's nominal resolution: crisp on a high-resolution
    // screen and when zoomed.
    static constexpr double PNG_DPI = 192.0;
};
