#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// A drawing surface in the manner of a GDI device context, without Qt.
// Coordinates are logical surface units with y growing upwards: drawing code
// passes (x, -y) for a stored document point (x, y). The screen, the printer,
// PDF, SVG, PNG and the test recorder all implement it.

enum class PenStyle
{
    Solid,
    Dash,
    Dot,
    UserDash, // dash pattern in `Pen::dashes`
    Null,
};

struct Pen
{
    PenStyle style = PenStyle::Solid;
    std::int32_t width = 0; // logical units; 0 draws one device pixel wide
    bool cosmetic = false;  // width in device pixels, whatever the zoom
    COLORREF color = 0;
    std::vector<std::uint32_t> dashes; // on, off, on, off ... in pen widths
    friend bool operator==(const Pen &, const Pen &) = default;
};

struct Brush
{
    bool hollow = false; // a hollow brush fills nothing
    COLORREF color = RGB(255, 255, 255);
    friend bool operator==(const Brush &, const Brush &) = default;
};

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText format flags (values as GDI's, so stored formats read alike).
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class Surface
{
public:
    virtual ~Surface() = default;

    // Selecting returns what was selected before, so a caller can restore it.
    virtual Pen SelectPen(const Pen &pen) = 0;
    virtual Brush SelectBrush(const Brush &brush) = 0;
    virtual LOGFONT SelectFont(const LOGFONT &font) = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;

    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int ellipse_width,
                           int ellipse_height) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const std::vector<CPoint> &points) = 0;
    virtual void FillSolidRect(const CRect &rect, COLORREF color) = 0;
    // Fills through an alpha-blending layer; argb's top byte is the opacity.
    virtual void FillTranslucent(const CRect &rect, std::uint32_t argb) = 0;
    virtual void DrawFocusRect(const CRect &rect) = 0;
    // An anti-aliased outline in argb (the top byte is the opacity), width
    // logical units wide, never thinner than a device pixel; the brush is
    // not used. A surface that cannot blend draws it with a plain pen of the
    // rounded width and the colour.
    virtual void FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style);

    // (x, y) is the top-left corner of the text cell; text is UTF-8.
    virtual void TextOut(int x, int y, const std::string &text) = 0;
    // cx is the advance of the text, cy the line height of the current font
    // whatever the text (as GDI's GetTextExtentPoint32).
    virtual CSize GetTextExtent(const std::string &text) = 0;
    // From the top of a text cell down to the baseline of the current font.
    virtual int GetTextAscent() = 0;
    // Restricts the following TextOut calls to rect; null lifts the limit.
    // DrawText sets it around its text unless DT_NOCLIP is given.
    virtual void SetTextClip(const CRect *rect) = 0;

    // Lays out text in rect (top is the upper edge, the larger y; lines go
    // down) with the DT_ flags, the way GDI's DrawText does, and draws it
    // through TextOut. DT_CALCRECT measures only: rect.bottom moves to the
    // end of the text and rect.right to the widest line. Returns the text
    // height; with DT_VCENTER or DT_BOTTOM, the distance from rect.top to
    // the bottom of the text.
    int DrawText(const std::string &text, CRect &rect, unsigned format);

    virtual bool IsPrinting() const = 0;

    // Marks the calls up to EndGroup as the drawing of one diagram object,
    // of a kind ("entity", "attribute", ...) and with a name (may be empty),
    // so that a picture format can keep it together (an SVG group).
    // Surfaces without such a structure ignore it.
    virtual void BeginGroup(const std::string & /*kind*/, const std::string & /*name*/) {}
    virtual void EndGroup() {}
};

constexpr std::uint32_t ARGB(int a, int r, int g, int b)
{
    return (static_cast<std::uint32_t>(a & 0xff) << 24) | (static_cast<std::uint32_t>(r & 0xff) << 16) |
           (static_cast<std::uint32_t>(g & 0xff) << 8) | static_cast<std::uint32_t>(b & 0xff);
}
