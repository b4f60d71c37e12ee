#pragma once

#include "platform/Surface.h"

#include <string>
#include <vector>

// A surface for tests: it draws nothing and logs every drawing and state
// call as a short string, so a test compares against a short list such as
//   "SelectPen(solid,2,#000000)", "Rectangle(80,-80,180,-140)",
//   "TextOut(90,-90,\"Person\")".
// Queries (GetTextExtent, GetTextAscent, IsPrinting) are not logged. Text
// has a fixed width: every code point is char_width wide and every line
// line_height high, in logical units, whatever the font; the baseline is
// the bottom of the line.
//
// Formats: colours #RRGGBB, translucent colours #AARRGGBB; pen styles
// solid, dash, dot, userdash, null, with ",cosmetic" and the dash pattern
// {a,b,...} appended when set; SelectBrush(hollow) or SelectBrush(#RRGGBB);
// SelectFont(face,height,weight) with ",italic", ",underline", ",strikeout"
// when set; SetBkMode(transparent|opaque); SetTextClip(l,t,r,b) or
// SetTextClip(none); Polyline((x,y),(x,y),...);
// FrameRectSmooth(l,t,r,b,#AARRGGBB,width,style); BeginGroup(kind,name),
// EndGroup().
class RecordingSurface : public Surface
{
public:
    explicit RecordingSurface(int char_width = 1, int line_height = 1);

    Pen SelectPen(const Pen &new_pen) override;
    Brush SelectBrush(const Brush &new_brush) override;
    LOGFONT SelectFont(const LOGFONT &new_font) override;
    COLORREF SetTextColor(COLORREF color) override;
    int SetBkMode(int mode) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint> &points) override;
    void FillSolidRect(const CRect &rect, COLORREF color) override;
    void FillTranslucent(const CRect &rect, std::uint32_t argb) override;
    void DrawFocusRect(const CRect &rect) override;
    void FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style) override;

    void TextOut(int x, int y, const std::string &text) override;
    CSize GetTextExtent(const std::string &text) override;
    int GetTextAscent() override { return line_height; }
    void SetTextClip(const CRect *rect) override;

    bool IsPrinting() const override { return printing; }
    void BeginGroup(const std::string &kind, const std::string &name) override;
    void EndGroup() override;

    // The logged calls of one operation, e.g. Of("TextOut"), in order.
    std::vector<std::string> Of(const std::string &operation) const;

    static std::string Describe(const Pen &pen);
    static std::string Describe(const Brush &brush);
    static std::string Describe(const LOGFONT &font);
    static std::string Color(COLORREF color);

    int char_width;
    int line_height;
    bool printing = false;
    std::vector<std::string> calls;

    // The current state, as a drawing call would leave a device context.
    Pen pen;
    Brush brush;
    LOGFONT font;
    COLORREF text_color = 0;
    int bk_mode = OPAQUE;
    CPoint position;
};
