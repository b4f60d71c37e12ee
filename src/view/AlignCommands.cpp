/*
 * Registers the alignment commands with the view and carries them out on the document's boxes.
 * Each handler builds a short-lived CAlignCommands when it runs and reads the document from the
 * view at that moment. The align and same-size methods only supply a small function for the
 * difference to the reference box, while Align and SameExtent hold the loops. Changes reach
 * MoveOrResize as deltas, not as final coordinates.
 */
#include "view/AlignCommands.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "platform/UserInterface.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <utility>
#include <vector>

CAlignCommands::CAlignCommands(CVorlinView &owner) : view(owner) {}

void CAlignCommands::Register(CVorlinView &view)
{
    auto several = [&view] {
        const CVorlinDoc *doc = view.GetDocument();
        return CommandState{doc && doc->selected_boxes.size() >= 2, false};
    };
    // The height commands need exactly one selected box of the given kind, because its height is
    // the value the prompt starts with.
    auto only = [&view](char kind) {
        return [&view, kind] {
            const CVorlinDoc *doc = view.GetDocument();
            return CommandState{
                doc && doc->selected_boxes.size() == 1 && doc->selected_boxes[0]->kind == kind, false};
        };
    };
    using Command = void (CAlignCommands::*)();
    const std::pair<int, Command> commands[] = {
        {ID_ALIGN_LEFT, &CAlignCommands::AlignLeft},
        {ID_ALIGN_RIGHT, &CAlignCommands::AlignRight},
        {ID_ALIGN_TOP, &CAlignCommands::AlignTop},
        {ID_ALIGN_BOTTOM, &CAlignCommands::AlignBottom},
        {ID_DISTRIBUTE_HORIZONTALLY, &CAlignCommands::DistributeHorizontally},
        {ID_DISTRIBUTE_VERTICALLY, &CAlignCommands::DistributeVertically},
        {ID_SAME_WIDTH, &CAlignCommands::SameWidth},
        {ID_SAME_HEIGHT, &CAlignCommands::SameHeight},
        {ID_SAME_SIZE, &CAlignCommands::SameSize},
    };
    for (const auto &entry : commands) {
        // The stored handler captures this copy, since the commands array is gone once Register
        // returns.
        const Command command = entry.second;
        view.commands.Add(
            entry.first, [&view, command] { (CAlignCommands(view).*command)(); }, several);
    }
    view.commands.Add(
        ID_HEIGHT_SIMPLE, [&view] { CAlignCommands(view).HeightOfAll('s', "Высота элемента простого типа"); },
        only('s'));
    view.commands.Add(
        ID_HEIGHT_PAGE_REF,
        [&view] { CAlignCommands(view).HeightOfAll('m', "Высота элемента страничной ссылки"); }, only('m'));
}

// The offset leads from the box to the reference: with the reference's left edge at 100 and the
// box's at 130, AlignLeft gives -30. The reference itself stays where it is.
template <class Offset> void CAlignCommands::Align(Offset offset)
{
    CVorlinDoc *doc = view.GetDocument();
    const CBaseRect *reference = doc ? doc->current_box : nullptr;
    if (!reference)
        return;
    for (CBaseRect *box : doc->selected_boxes) {
        if (box == reference)
            continue;
        const CPoint delta = offset(*reference, *box);
        // MoveOrResize takes the handle by pointer, so each box gets a fresh variable and a change
        // to it cannot carry over to the next box.
        int handle = HANDLE_INSIDE;
        box->MoveOrResize(&handle, delta.x, delta.y);
    }
    view.Redraw();
}

void CAlignCommands::AlignLeft()
{
    Align([](const CBaseRect &r, const CBaseRect &b) { return CPoint{r.Left() - b.Left(), 0}; });
}

void CAlignCommands::AlignRight()
{
    Align([](const CBaseRect &r, const CBaseRect &b) { return CPoint{r.Right() - b.Right(), 0}; });
}

void CAlignCommands::AlignTop()
{
    Align([](const CBaseRect &r, const CBaseRect &b) { return CPoint{0, r.Top() - b.Top()}; });
}

void CAlignCommands::AlignBottom()
{
    Align([](const CBaseRect &r, const CBaseRect &b) { return CPoint{0, r.Bottom() - b.Bottom()}; });
}

// Unlike Align, this does nothing unless the reference is itself among the selected boxes. The
// reference passes through the loop too, but its difference is zero. A box 150 wide beside a
// reference 200 wide gets +50 at the right handle.
template <class Delta> void CAlignCommands::SameExtent(int handle, Delta delta)
{
    CVorlinDoc *doc = view.GetDocument();
    const CBaseRect *reference = doc ? doc->current_box : nullptr;
    if (!reference || std::ranges::find(doc->selected_boxes, reference) == doc->selected_boxes.end())
        return;
    for (CBaseRect *box : doc->selected_boxes) {
        const CSize d = delta(reference->size, box->size);
        int code = handle;
        box->MoveOrResize(&code, d.cx, d.cy);
    }
}

void CAlignCommands::SameWidth()
{
    SameExtent(HANDLE_RIGHT, [](CSize r, CSize b) { return CSize{r.cx - b.cx, 0}; });
    view.Invalidate();
}

void CAlignCommands::SameHeight()
{
    SameExtent(HANDLE_BOTTOM, [](CSize r, CSize b) { return CSize{0, r.cy - b.cy}; });
    view.Redraw();
}

void CAlignCommands::SameSize()
{
    SameExtent(HANDLE_BOTTOM_RIGHT, [](CSize r, CSize b) { return CSize{r.cx - b.cx, r.cy - b.cy}; });
    view.Redraw();
}

void CAlignCommands::DistributeHorizontally()
{
    Distribute(false);
}

void CAlignCommands::DistributeVertically()
{
    Distribute(true);
}

// Leaves the first and last box in place and evens out the gaps between them. Boxes 40 wide at x
// 0, 50 and 300 have a span of 340 and a sum of 120, so the gap is 220 / 2 = 110 and the middle
// box moves by 100 to x 150.
void CAlignCommands::Distribute(bool vertical)
{
    CVorlinDoc *doc = view.GetDocument();
    if (!doc || doc->selected_boxes.size() < 2)
        return;
    auto position = [vertical](const CBaseRect *box) { return vertical ? box->point.y : box->point.x; };
    auto extent = [vertical](const CBaseRect *box) { return vertical ? box->size.cy : box->size.cx; };

    // The exchange rule sorts the selection itself, ascending; later
    // commands see the boxes in this order.
    std::vector<CBaseRect *> &boxes = doc->selected_boxes;
    const std::size_t n = boxes.size();
    // Both loops must cover the full range. After pass i the first i + 1 entries are in ascending
    // order, which is why a test that seems to sort downwards ends up ascending.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (position(boxes[i]) < position(boxes[j]))
                std::swap(boxes[i], boxes[j]);

    // Added up as long long, so that many large extents cannot overflow an int.
    long long sum = 0;
    for (const CBaseRect *box : boxes)
        sum += extent(box);
    const long long span =
        static_cast<long long>(position(boxes.back())) + extent(boxes.back()) - position(boxes[0]);
    // When the boxes together need more room than the span, no gap fits and no box moves, though
    // the selection stays sorted.
    if (span >= sum) {
        // The remainder of the division stays in the last gap.
        const auto gap = static_cast<int>((span - sum) / static_cast<long long>(n - 1));
        // Runs in ascending order because each target builds on the previous box's new position.
        // The last box is left out: with 10 units to share among three gaps, the first two get 3
        // and the last keeps 4.
        for (std::size_t k = 1; k + 1 < n; ++k) {
            const int delta = position(boxes[k - 1]) + extent(boxes[k - 1]) + gap - position(boxes[k]);
            int handle = HANDLE_INSIDE;
            boxes[k]->MoveOrResize(&handle, vertical ? 0 : delta, vertical ? delta : 0);
        }
    }
    view.Redraw();
}

void CAlignCommands::HeightOfAll(char kind, const std::string &caption)
{
    CVorlinDoc *doc = view.GetDocument();
    if (!doc || doc->selected_boxes.size() != 1)
        return;
    IntegerPromptFields fields{caption, "Высота элемента:", doc->selected_boxes[0]->size.cy};
    if (!AppUserInterface().RunIntegerPrompt(fields))
        return;
    // A negative height would mirror every such box upwards, and one beyond
    // the sheet is no box the sheet can hold; neither can be undone.
    const int limit = view.SheetHeight();
    // Both 0 and the sheet height itself are accepted; outside that range the message appears and
    // no box changes.
    if (fields.value < 0 || fields.value > limit) {
        AppUserInterface().MessageBox("Высота элемента должна быть от 0 до " + std::to_string(limit),
                                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Covers every box of this kind in the document, not just the selected one. Each delta starts
    // from the box's own height: for a requested 60, a box 50 high gets +10 and one 80 high gets
    // -20.
    for (CBaseRect *box : doc->boxes) {
        if (box->kind != kind)
            continue;
        int handle = HANDLE_BOTTOM;
        box->MoveOrResize(&handle, 0, fields.value - box->size.cy);
    }
    view.Redraw();
}
