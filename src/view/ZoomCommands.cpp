/*
 * Ties the zoom command ids to calls on the view and works out the rectangle that fits all boxes.
 * The commands that change the zoom at once share a helper, while the fragment command adds a
 * state function. The lambdas hold the view by reference, so they must not outlive it.
 */
#include "view/ZoomCommands.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int all_objects_margin = 10; // document units

} // namespace

void CZoomCommands::Register(CVorlinView &view)
{
    const auto add = [&view](int id, auto zoom) {
        view.commands.Add(id, [&view, zoom] {
            // Reset first, so the zoom step runs with no tool active.
            view.tool = TOOL_NONE;
            zoom();
        });
    };
    add(ID_ZOOM_IN, [&view] { view.ZoomIn(CZoomView::ZOOM_STEP); });
    add(ID_ZOOM_OUT, [&view] { view.ZoomOut(CZoomView::ZOOM_STEP); });
    add(ID_ZOOM_DEFAULT, [&view] { view.ZoomToDefault(); });
    add(ID_ZOOM_FIT_WINDOW, [&view] { view.ZoomToWindow(); });
    add(ID_ZOOM_ALL_OBJECTS, [&view] { ZoomToAllObjects(view); });
    view.commands.Add(
        ID_ZOOM_FRAGMENT,
        [&view] {
            view.tool = TOOL_NONE;
            view.ToggleZoomFragment();
        },
        [&view] {
            return CommandState{true, view.zoom_mode == 1 && view.tool == TOOL_NONE};
        });
}

void CZoomCommands::ZoomToAllObjects(CVorlinView &view)
{
    CRect bounds{0, 0, view.total_size.cx, view.total_size.cy};
    if (view.doc && view.doc->boxes.GetSize() > 0) {
        // Inverted limits let the first box set all four sides; the size check above ensures there
        // is one.
        bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const CBaseRect *box : view.doc->boxes) {
            bounds.left = std::min(bounds.left, box->Left());
            bounds.top = std::min(bounds.top, box->Top());
            bounds.right = std::max(bounds.right, box->Right());
            bounds.bottom = std::max(bounds.bottom, box->Bottom());
        }
    }
    // A leftmost box at 80 gives 70; one at 5 gives 0, not -5.
    bounds.left = std::max(bounds.left - all_objects_margin, 0);
    bounds.right += all_objects_margin;
    bounds.bottom += all_objects_margin;
    bounds.top = 0;
    view.ZoomToRect(bounds);
}
