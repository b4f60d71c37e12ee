#include "Editor.h"
#include "export/ExpressWriter.h"
#include "model/GlobalOptions.h"
#include "platform/IntegerPromptFields.h"
#include "support/DocumentDump.h"
#include "support/DocumentInvariants.h"
#include "support/FlagScope.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/CompositProperFields.h"
#include "view/KeyInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int align_commands[] = {
    ID_ALIGN_LEFT,
    ID_ALIGN_RIGHT,
    ID_ALIGN_TOP,
    ID_ALIGN_BOTTOM,
    ID_DISTRIBUTE_HORIZONTALLY,
    ID_DISTRIBUTE_VERTICALLY,
    ID_SAME_WIDTH,
    ID_SAME_HEIGHT,
    ID_SAME_SIZE,
};

// Random but legal gestures and commands on one view: boxes and lines made
// as their tools make them, drags, deletions, undo and redo, the alignment
// and height commands, saves and opens. After every step the invariants
// hold; a few undos then as many redos give back the same file, and a saved
// and reopened diagram writes the same file and the same EXPRESS text.
class RandomGestures
{
public:
    RandomGestures(const RandomGestures &) = delete;
    RandomGestures &operator=(const RandomGestures &) = delete;
    RandomGestures(unsigned seed, ScriptedUserInterface &ui) : random(seed), ui(ui)
    {
        ui.on_composit_proper = [this](CompositProperFields &fields) {
            fields.chosen = next_partner;
            return true;
        };
        ui.on_integer_prompt = [this](IntegerPromptFields &fields) {
            // Now and then a height the command must refuse.
            fields.value = Pick(20) == 0 ? -Pick(50) - 1 : Pick(editor.view.SheetHeight() + 100);
            return Pick(10) != 0;
        };
    }

    // Runs one random step; returns its name for the failure message, with
    // what went wrong after it when a check beyond the invariants failed.
    std::string Step()
    {
        struct Gesture
        {
            int weight;
            const char *name;
            std::function<void()> run;
        };
        const Gesture gestures[] = {
            {6, "create a box", [&] { CreateBox(); }},
            {14, "draw a relationship", [&] { DrawRelationship(); }},
            {3, "draw a ONEOF branch", [&] { DrawBranch(); }},
            {3, "use a node, split or join tool", [&] { LineTool(); }},
            {3, "choose a page reference's partner", [&] { ChoosePartner(); }},
            {6, "drag boxes", [&] { DragBoxes(); }},
            {2, "click and drag with the pointer", [&] { PointerGesture(); }},
            {2, "delete boxes", [&] { DeleteBoxes(); }},
            {2, "delete a line", [&] { DeleteLine(); }},
            {1, "nudge with the arrow keys", [&] { Nudge(); }},
            {1, "select all", [&] { editor.Run(ID_SELECT_ALL); }},
            {4, "undo", [&] { Repeat([&] { editor.Undo(); }); }},
            {3, "redo", [&] { Redo(); }},
            {3, "undo and redo", [&] { UndoAndRedo(); }},
            {3, "align", [&] { Align(); }},
            {1, "set a height", [&] { SetHeight(); }},
        };
        int total = 0;
        for (const Gesture &gesture : gestures)
            total += gesture.weight;
        int chosen = Pick(total);
        for (const Gesture &gesture : gestures) {
            if ((chosen -= gesture.weight) >= 0)
                continue;
            gesture.run();
            recorded_since = std::min(recorded_since, doc.undo_list.GetSize());
            return gesture.name;
        }
        return {};
    }

    // Saves, opens the file again in the same document and compares.
    void SaveAndOpen()
    {
        const std::string path = folder.File("model.qelb");
        // The open lists each target's arriving references, and each box's
        // lines, in the order of the file (of boxes and of lines), and the
        // exports follow the first of them.
        for (CBaseRect *box : doc.boxes) {
            InFileOrder(box->attached_lines, doc.lines);
            if (box->kind == 'm')
                InFileOrder(static_cast<CComposit *>(box)->refs_from, doc.boxes);
        }
        const std::string express = ExpressWriter::Write(doc);
        if (!doc.OnSaveDocument(path)) {
            mismatch = "the save failed";
            return;
        }
        const std::string saved = ReadFile(path);
        std::vector<std::string> left_out;
        if (!doc.OnOpenDocument(path, {}, &left_out)) {
            mismatch = "the open failed";
            return;
        }
        editor.view.OnInitialUpdate();
        ui.messages.clear();
        for (const std::string &line : left_out)
            mismatch += "left out on opening: " + line + '\n';
        if (const std::string reopened = ExpressWriter::Write(doc); reopened != express)
            mismatch += "EXPRESS after the open:\n" + reopened + "\ninstead of\n" + express;
        if (!doc.OnSaveDocument(path)) {
            mismatch += "the save after the open failed";
            return;
        }
        if (const std::string again = ReadFile(path);
            DocumentDump::Comparable(again) != DocumentDump::Comparable(saved))
            mismatch += "the file after the open:\n" + again + "\ninstead of\n" + saved;
    }

    Editor editor;
    CVorlinDoc &doc = editor.doc;
    std::string mismatch;

private:
    template <class Item, class Owner>
    static void InFileOrder(CqelTAggr<Item> &list, const CqelTAggr<Owner> &order)
    {
        std::vector<Item *> items(list.begin(), list.end());
        std::ranges::sort(items, {}, [&order](const Item *item) { return order.Find(item); });
        list.RemoveAll();
        for (Item *item : items)
            list.Add(item);
    }

    int Pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    CPoint AnyPoint()
    {
        return {Pick(editor.view.SheetWidth() - 200), Pick(editor.view.SheetHeight() - 100)};
    }
    CBaseRect *AnyBox() { return doc.boxes.IsEmpty() ? nullptr : doc.boxes[Pick(doc.boxes.GetSize())]; }
    CConnector *AnyLine() { return doc.lines.IsEmpty() ? nullptr : doc.lines[Pick(doc.lines.GetSize())]; }
    // One of the boxes that pass, or null.
    CBaseRect *AnyBox(const std::function<bool(const CBaseRect &)> &passes)
    {
        std::vector<CBaseRect *> found;
        for (CBaseRect *box : doc.boxes)
            if (passes(*box))
                found.push_back(box);
        return found.empty() ? nullptr : found[Pick(static_cast<int>(found.size()))];
    }
    CBaseRect *AnyBoxOf(const char *kinds)
    {
        const std::string of(kinds);
        return AnyBox([&of](const CBaseRect &box) { return of.find(box.kind) != std::string::npos; });
    }
    CEntity *AnyEntity() { return static_cast<CEntity *>(AnyBoxOf("a")); }
    void Repeat(const std::function<void()> &step)
    {
        for (int i = Pick(4); i >= 0; --i)
            step();
    }

    static CPoint Inside(const CBaseRect &box)
    {
        return {box.Left() + box.size.cx / 2, box.Top() + box.size.cy / 2};
    }
    // A point on the line: one of its points or halfway along a segment.
    CPoint On(const CConnector &line)
    {
        const std::size_t i = static_cast<std::size_t>(Pick(static_cast<int>(line.points.size())));
        if (i == 0 || Pick(2) == 0)
            return line.points[i];
        return {(line.points[i - 1].x + line.points[i].x) / 2, (line.points[i - 1].y + line.points[i].y) / 2};
    }
    CConnector *AnyLineOf(char kind)
    {
        std::vector<CConnector *> found;
        for (CConnector *line : doc.lines)
            if (line->kind == kind)
                found.push_back(line);
        return found.empty() ? nullptr : found[Pick(static_cast<int>(found.size()))];
    }

    // A line the tool did not finish is given up with the right button.
    void EndLine(CPoint at)
    {
        if (editor.view.line_in_progress)
            editor.RightClick(at);
    }

    void CreateBox()
    {
        constexpr int tools[] = {ID_TOOL_NOTE,   ID_TOOL_ENTITY,    ID_TOOL_DEFINED_TYPE,
                                 ID_TOOL_SIMPLE, ID_TOOL_CONSTRUCT, ID_TOOL_PAGE_REF};
        editor.Run(tools[Pick(static_cast<int>(std::size(tools)))]);
        editor.Click(AnyPoint());
    }

    // A click in the start box, now and then one on the sheet for a bend,
    // a click in the end box.
    void DrawRelationship()
    {
        constexpr int tools[] = {ID_TOOL_MANDATORY_ATTR, ID_TOOL_OPTIONAL_ATTR, ID_TOOL_INHERIT};
        const int tool = tools[Pick(static_cast<int>(std::size(tools)))];
        // Mostly between boxes the tool takes, so that the diagram grows.
        const bool inherit = tool == ID_TOOL_INHERIT;
        CBaseRect *start = Pick(5) == 0 ? AnyBox() : AnyBoxOf(inherit ? "am" : "adcm");
        CBaseRect *end = Pick(5) == 0 ? AnyBox() : AnyBoxOf(inherit ? "a" : "adcsm");
        if (!start || !end)
            return;
        editor.Run(tool);
        editor.Click(Inside(*start));
        if (Pick(2) == 0)
            editor.Click(AnyPoint());
        editor.Click(Inside(*end));
        EndLine(Inside(*end));
        // Spreading the start box's line ends is not recorded.
        if (auto_distribute)
            Unrecorded();
    }

    // A click on an inheritance line, then one in the new subtype.
    void DrawBranch()
    {
        CConnector *line = AnyLineOf('I');
        CEntity *subtype = AnyEntity();
        if (!line || !subtype)
            return;
        editor.Run(ID_TOOL_ONEOF);
        editor.Click(On(*line));
        editor.Click(Inside(*subtype));
        EndLine(Inside(*subtype));
    }

    // The node tools, and the split and join tools, on a line or a page
    // reference.
    void LineTool()
    {
        constexpr int tools[] = {ID_TOOL_ADD_NODE, ID_TOOL_DELETE_NODE, ID_TOOL_RESTORE_LINK,
                                 ID_TOOL_BREAK_LINK};
        const int tool = tools[Pick(static_cast<int>(std::size(tools)))];
        CBaseRect *reference = AnyBoxOf("m");
        CConnector *line = AnyLine();
        if (tool == ID_TOOL_BREAK_LINK ? !reference : !line)
            return;
        editor.Run(tool);
        editor.Click(tool == ID_TOOL_BREAK_LINK ? Inside(*reference) : On(*line));
        if (tool == ID_TOOL_RESTORE_LINK || tool == ID_TOOL_BREAK_LINK)
            Unrecorded();
    }

    // Split, join, alignment, heights and line-end distribution record nothing: undoing the steps
    // recorded before one restores their own values only (a node deleted
    // again next to a box that has grown since ends on its new edge), so
    // undo and redo are compared over the steps recorded since.
    void Unrecorded() { recorded_since = doc.undo_list.GetSize(); }
    // A redone step may be older than such a change: undoing it again
    // would put back the values it saved before.
    void Redo()
    {
        Repeat([&] { editor.Redo(); });
        Unrecorded();
    }

    void ChoosePartner()
    {
        CBaseRect *box = AnyBox([](const CBaseRect &b) { return b.kind == 'm' && !b.is_target; });
        if (!box || doc.ref_targets.IsEmpty())
            return;
        next_partner = Pick(doc.ref_targets.GetSize());
        box->EditProperties(doc);
    }

    // One to three distinct boxes, the last one the reference.
    std::vector<CBaseRect *> SomeBoxes(int most)
    {
        std::vector<CBaseRect *> chosen;
        for (int i = Pick(most) + 1; i > 0; --i)
            if (CBaseRect *box = AnyBox(); box && std::ranges::find(chosen, box) == chosen.end())
                chosen.push_back(box);
        return chosen;
    }
    // A click on the first box selects it alone, Shift-clicks add the
    // others: the last one clicked is the current box.
    void Select(const std::vector<CBaseRect *> &boxes)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            editor.Click(Inside(*boxes[i]), i > 0);
    }

    // A press inside a selected box moves the whole selection.
    void DragBoxes()
    {
        const std::vector<CBaseRect *> boxes = SomeBoxes(3);
        if (boxes.empty())
            return;
        Select(boxes);
        const CPoint from = Inside(*boxes.back());
        const CPoint to{from.x + Pick(201) - 100, from.y + Pick(201) - 100};
        editor.DragAlong(from, {{(from.x + to.x) / 2, from.y}, to});
    }

    // The pointer's own press, moves and release, on a box or anywhere:
    // a band, a resize, a node or a label may move, which records nothing.
    void PointerGesture()
    {
        CBaseRect *box = AnyBox();
        const CPoint from =
            box && Pick(2) ? CPoint{box->Left() + Pick(box->size.cx + 1), box->Top()} : AnyPoint();
        const bool shift = Pick(4) == 0;
        if (Pick(2) == 0) {
            editor.Click(from, shift);
        } else {
            const CPoint to{from.x + Pick(101) - 50, from.y + Pick(101) - 50};
            editor.DragAlong(from, {{(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, shift);
        }
        Unrecorded();
    }

    // Delete asks first; now and then the answer is No.
    void PressDelete()
    {
        ui.answers.push_back(Pick(5) == 0 ? IDNO : IDYES);
        editor.Key(VK_DELETE);
        ui.answers.clear();
        ui.messages.clear();
    }

    void DeleteBoxes()
    {
        Select(SomeBoxes(2));
        PressDelete();
    }

    void DeleteLine()
    {
        if (CConnector *line = AnyLine()) {
            editor.Click(On(*line));
            PressDelete();
        }
    }

    // The arrow keys nudge the selection, unrecorded.
    void Nudge()
    {
        Select(SomeBoxes(2));
        constexpr int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        editor.Key(keys[Pick(4)]);
        Unrecorded();
    }

    void Align()
    {
        Select(SomeBoxes(4));
        editor.Run(align_commands[Pick(static_cast<int>(std::size(align_commands)))]);
        Unrecorded();
    }

    void SetHeight()
    {
        CBaseRect *box = AnyBoxOf("sm");
        if (!box)
            return;
        Select({box});
        editor.Run(box->kind == 's' ? ID_HEIGHT_SIMPLE : ID_HEIGHT_PAGE_REF);
        ui.messages.clear();
        Unrecorded();
    }

    // The file a save would write now, without ending the history; the
    // dump compares max_eid.
    std::string File()
    {
        std::string error;
        const std::optional<std::string> text = CDocumentFile::CopyText(doc, "model.qelb", error);
        return text ? DocumentDump::Comparable(*text) : "no file: " + error;
    }

    // Undo puts arriving page references back at the end of refs_from.
    void UndoAndRedo()
    {
        constexpr auto any_order = DocumentDump::Referrers::AnyOrder;
        const std::string file = File();
        const std::string dump = DocumentDump::Text(doc, any_order);
        int undone = 0;
        const int wanted = std::min(1 + Pick(8), doc.undo_list.GetSize() - recorded_since);
        for (; undone < wanted && editor.Undo(); ++undone) {
        }
        for (int i = 0; i < undone; ++i)
            editor.Redo();
        const std::string how = "after " + std::to_string(undone) + " undos and as many redos";
        if (const std::string after = File(); after != file)
            mismatch = how + " the file is\n" + after + "\ninstead of\n" + file;
        else if (const std::string again = DocumentDump::Text(doc, any_order); again != dump)
            mismatch = how + " the diagram is\n" + again + "\ninstead of\n" + dump;
    }

    std::mt19937 random;
    ScriptedUserInterface &ui;
    TemporaryFolder folder;
    int next_partner = -1;
    // The length of the undo list at the last step that recorded nothing.
    int recorded_since = 0;
};

struct SeededRun
{
    unsigned seed;
    bool orthogonal;
};

// CI runs fixed seeds with both connector modes; VORLIN_SEED and
// VORLIN_STEPS run another seed, longer, by hand.
TEST(RandomGestures, LegalGesturesKeepTheDocumentSound)
{
    // Line ends spread out as lines are drawn in the orthogonal runs.
    std::vector<SeededRun> runs = {{1, false}, {2, true}};
    int steps = 2500;
    if (const char *seed = std::getenv("VORLIN_SEED")) {
        const auto value = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
        runs = {{value, false}, {value, true}};
    }
    if (const char *count = std::getenv("VORLIN_STEPS"))
        steps = std::atoi(count);
    // Save and open about every few hundred steps.
    constexpr int save_every = 300;
    ScriptedUserInterface ui;
    for (const SeededRun &run : runs) {
        FlagScope orthogonal(orthogonal_mode, run.orthogonal);
        FlagScope distribute(auto_distribute, run.orthogonal);
        RandomGestures gestures(run.seed, ui);
        const std::string where = "seed " + std::to_string(run.seed) + (run.orthogonal ? ", orthogonal" : "");
        for (int step = 1; step <= steps; ++step) {
            const std::string name = gestures.Step();
            ASSERT_EQ(DocumentInvariants::Check(gestures.doc), "")
                << where << ", step " << step << ": " << name;
            ASSERT_EQ(gestures.mismatch, "") << where << ", step " << step << ": " << name;
            if (step % save_every == 0) {
                gestures.SaveAndOpen();
                ASSERT_EQ(DocumentInvariants::Check(gestures.doc), "")
                    << where << ", open after step " << step;
                ASSERT_EQ(gestures.mismatch, "") << where << ", open after step " << step;
            }
        }
    }
}

} // namespace
