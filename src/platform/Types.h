/*
 * Packs and unpacks colours and defines point, size, rectangle and font records as plain
 * aggregates whose numbers start at zero and which compare member by member. Nothing here checks
 * or normalises a value, so callers keep edges in order themselves.
 */
#pragma once

#include <cstdint>
#include <string>

// Plain value types the drawing and the document share. Coordinates are
// document units (0.1 mm on paper) unless a comment says otherwise.

using COLORREF = std::uint32_t; // 0x00BBGGRR

// Each channel is cut to its low byte before shifting, so 256 becomes 0 and -1 becomes 255 instead
// of spilling into a neighbour. RGB(1, 2, 3) gives 0x01 | 0x0200 | 0x030000 = 0x030201.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xff);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xff);
}

struct CPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CPoint &, const CPoint &) = default;
};

struct CSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const CSize &, const CSize &) = default;
};

struct CRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Plain difference of the edges: 10 to 30 is 20 wide, and swapped edges give a negative size.
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const CRect &, const CRect &) = default;
};

constexpr std::uint8_t RUSSIAN_CHARSET = 204;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;

struct LOGFONT
{
    std::int32_t lfHeight = 0; // negative: character height in document units
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;
    friend bool operator==(const LOGFONT &, const LOGFONT &) = default;
};
