/*
 * Random editing sessions are played on a fresh document to find sequences of gestures that break
 * it. Each step draws a tool with some clicks, a plain click, a right click, an undo or a redo,
 * and most points are aimed at existing boxes and lines. There are no expectations here: the
 * checks run inside the editor.
 */
#include "Editor.h"
#include "model/GlobalOptions.h"
#include "support/FlagScope.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

const int tool_ids[] = {
    ID_TOOL_NOTE,          ID_TOOL_ENTITY,  ID_TOOL_SIMPLE,       ID_TOOL_CONSTRUCT,  ID_TOOL_MANDATORY_ATTR,
    ID_TOOL_OPTIONAL_ATTR, ID_TOOL_INHERIT, ID_TOOL_DEFINED_TYPE, ID_TOOL_PAGE_REF,   ID_TOOL_ADD_NODE,
    ID_TOOL_DELETE_NODE,   ID_TOOL_ONEOF,   ID_TOOL_RESTORE_LINK, ID_TOOL_BREAK_LINK,
};

// Random tool choices, clicks on boxes, on lines and on the empty sheet,
// right clicks, undos and redos. The editor checks the document's
// invariants after every event; under the sanitizers this also finds any
// use of an object that left the diagram.
class CreationGestures
{
public:
    explicit CreationGestures(unsigned seed) : random(seed) {}

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Step();
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Callers test for an empty list first.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    CPoint Somewhere()
    {
        const CVorlinDoc &doc = editor.doc;
        const int choice = Below(10);
        // When the list is empty the choice falls through to the next kind, down to a point on the
        // sheet.
        if (choice < 5 && !doc.boxes.IsEmpty()) {
            const CBaseRect &box = *doc.boxes[Below(doc.boxes.GetSize())];
            return {box.Left() + Below(box.size.cx + 1), box.Top() + Below(box.size.cy + 1)};
        }
        if (choice < 8 && !doc.lines.IsEmpty()) {
            const CConnector &line = *doc.lines[Below(doc.lines.GetSize())];
            const int i = Below(static_cast<int>(line.points.size()));
            // Point 0 has no segment before it, so it is used itself.
            if (Below(2) == 0 || i == 0)
                return line.points[static_cast<std::size_t>(i)];
            const CPoint a = line.points[static_cast<std::size_t>(i - 1)];
            const CPoint b = line.points[static_cast<std::size_t>(i)];
            return {(a.x + b.x) / 2, (a.y + b.y) / 2};
        }
        return {Below(3000), Below(2000)};
    }

    void Step()
    {
        // Of 24 equal chances, 14 go to tools, 5 to clicks, 2 each to right clicks and undo, and 1
        // to redo.
        const int choice = Below(24);
        if (choice < 14) {
            // A tool and the clicks a person makes with it.
            editor.Run(tool_ids[Below(static_cast<int>(std::size(tool_ids)))]);
            for (int clicks = 1 + Below(4); clicks > 0; --clicks)
                editor.Click(Somewhere());
        } else if (choice < 19) {
            editor.Click(Somewhere());
        } else if (choice < 21) {
            editor.RightClick(Somewhere());
        } else if (choice < 23) {
            editor.Undo();
        } else {
            editor.Redo();
        }
    }

    std::mt19937 random;
    Editor editor;
};

} // namespace

TEST(CreationGestures, RandomToolWorkKeepsTheDocumentWhole)
{
    ScriptedUserInterface ui;
    for (const bool orthogonal : {false, true}) {
        FlagScope mode{orthogonal_mode, orthogonal};
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // A failure prints the seed and the mode, which is enough to run the same session
            // again with the same standard library.
            SCOPED_TRACE(testing::Message() << "seed " << seed << (orthogonal ? " orthogonal" : ""));
            CreationGestures(seed).Run(400);
        }
    }
}
