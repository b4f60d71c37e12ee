#pragma once

#include <string>

class CVorlinView;

// The page margins in millimetres. They are shown, checked and kept while
// the program runs; nothing is laid out by them.
struct PageMargins
{
    int top = 10;
    int bottom = 10;
    int left = 10;
    int right = 10;
};

// The fields of the page setup dialog. The page height and width are the
// texts of their drop-down lists.
struct PageSetupFields
{
    std::string height_text;
    std::string width_text;
    PageMargins margins;
    int page_rows = 2; // "По оси Х:"
    int page_cols = 2; // "По оси Y:"
};

PageSetupFields MakePageSetupFields(const CVorlinView &view, const PageMargins &margins);

// The checks of OK, once the numeric fields were read: a page of at least
// 50 mm each way, and at least 30 mm of it left inside the margins. Shows
// the first failure and returns false.
bool AcceptPageSetup(const PageSetupFields &fields);

// OK: the page grid of the view and the margins take the fields; the
// document is modified and the view redrawn.
void ApplyPageSetup(CVorlinView &view, PageMargins &margins, const PageSetupFields &fields);
