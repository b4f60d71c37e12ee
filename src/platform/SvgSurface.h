#pragma once

#include "platform/MeasuredSurface.h"

#include <map>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

// A surface that writes an SVG 1.1 picture. Texts stay <text> elements (a
// reader can search and select them), and each BeginGroup .. EndGroup
// becomes one <g> with the object's kind as its class and its name as its
// id, so that other documents can link to a box of the picture.
//
// SVG cannot measure text, so the layout asks the measuring surface, which
// should use the fonts a viewer will find (the QPainter surface does). Its
// font follows the fonts selected here; nothing is drawn on it.
//
// The picture shows frame, a rectangle of the sheet in document units (y
// down): its user units are document units and its size is in millimetres,
// so it prints at the size of the paper sheet.
class SvgSurface : public MeasuredSurface
{
public:
    // The measuring surface is not owned and must outlive this one.
    SvgSurface(Surface &measure, const CRect &frame, bool printing = false);

    // The whole document: the XML declaration, the white sheet, everything
    // drawn so far, with groups left open closed. title (may be empty) is
    // the name viewers show for the picture.
    std::string Document(const std::string &title);

    Pen SelectPen(const Pen &pen) override;
    Brush SelectBrush(const Brush &brush) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint> &points) override;
    void FillSolidRect(const CRect &rect, COLORREF color) override;
    void FillTranslucent(const CRect &rect, std::uint32_t argb) override;
    void DrawFocusRect(const CRect &rect) override;

    void TextOut(int x, int y, const std::string &text) override;
    void SetTextClip(const CRect *rect) override;

    void BeginGroup(const std::string &kind, const std::string &name) override;
    void EndGroup() override;

    // Text as XML character data or attribute value: markup characters
    // escaped, control characters XML cannot carry left out, and a byte
    // that is not UTF-8 replaced by U+FFFD.
    static std::string Escape(const std::string &text);
    // A valid XML name made from text: characters a name cannot hold become
    // '_', and a name character that cannot start a name (a digit, '-',
    // '.') gets a '_' in front.
    static std::string NameToken(const std::string &text);

private:
    // The attributes of an outline in the current pen and of a fill with
    // the current brush.
    std::string Stroke() const;
    std::string Fill() const;
    void Shape(const std::string &element, const std::string &geometry);
    void FlushPath();
    // An id no other element of the picture has, made from base.
    std::string UniqueId(const std::string &base);
    std::string ClipId(const CRect &rect);

    CRect frame;
    std::string stroke;                               // Stroke() of pen
    std::vector<std::pair<Pen, std::string>> strokes; // of the pens selected lately
    std::string fill;                                 // Fill() of brush
    std::string clip;                                 // id of the clip path texts are drawn in; empty: none
    std::string body;
    std::string defs;
    std::string path; // the pending outline of consecutive LineTo calls
    CPoint path_end;
    int open_groups = 0;
    std::unordered_set<std::string> ids;
    std::map<std::tuple<int, int, int, int>, std::string> clips;
};
