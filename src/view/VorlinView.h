#pragma once

class CVorlinDoc;

// The view state the model needs: the page grid, the zoom and the hit
// tolerance. The tools, selection and commands build on it.
class CVorlinView
{
public:
    explicit CVorlinView(CVorlinDoc *doc = nullptr);

    CVorlinDoc *GetDocument() const { return doc; }
    void SetDocument(CVorlinDoc *document) { doc = document; }

    // Sheet extent in document units (0.1 mm).
    int SheetWidth() const { return page_cols * page_width * 10; }
    int SheetHeight() const { return page_rows * page_high * 10; }

    CVorlinDoc *doc = nullptr;
    int page_cols = 2;
    int page_rows = 2;
    int page_width = 297; // mm
    int page_high = 210;  // mm
    double zoom = 1.0;
    int tool = 0;
    int pick_tolerance_himetric = 100;
    int pick_tolerance = 0; // document units at the current zoom
};
