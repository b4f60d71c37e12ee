#pragma once

#include "export/DiagramBuilder.h"
#include "model/ObjectInfo.h"
#include "store/DocumentFile.h"
#include "support/DocumentInvariants.h"
#include "support/TemporaryFolder.h"
#include "view/CommandIds.h"
#include "view/DiagramEdit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A diagram built in code, edited the way the tools and the mouse leave it
// (their records included), with the view's commands run through its
// command table and the document's invariants checked after each of them.
class Editor
{
public:
    Editor() { view.pick_tolerance = 10; }
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    // Runs a command of the view; false when it was disabled.
    bool Run(int id)
    {
        const bool ran = view.OnCommand(id);
        EXPECT_EQ(DocumentInvariants::Check(doc), "") << "after command " << id;
        return ran;
    }
    bool Undo() { return Run(ID_EDIT_UNDO); }
    bool Redo() { return Run(ID_EDIT_REDO); }
    bool Enabled(int id) const { return view.GetCommandState(id).enabled; }

    // Mouse and keys as the window forwards them: points in document units,
    // the window point mapped by the view; invariants checked after each.
    void Press(CPoint at, bool shift = false, bool ctrl = false)
    {
        view.OnLButtonDown(Mouse(at, true, shift, ctrl));
        Checked("press");
    }
    void MoveTo(CPoint at, bool button = true, bool shift = false, bool ctrl = false)
    {
        view.OnMouseMove(Mouse(at, button, shift, ctrl));
        Checked("move");
    }
    void Release(CPoint at, bool shift = false, bool ctrl = false)
    {
        view.OnLButtonUp(Mouse(at, false, shift, ctrl));
        Checked("release");
    }
    void Click(CPoint at, bool shift = false, bool ctrl = false)
    {
        Press(at, shift, ctrl);
        Release(at, shift, ctrl);
    }
    // Press, move to every point in turn, release at the last one.
    void DragAlong(CPoint from, std::initializer_list<CPoint> path, bool shift = false, bool ctrl = false)
    {
        Press(from, shift, ctrl);
        CPoint at = from;
        for (CPoint point : path) {
            at = point;
            MoveTo(at, true, shift, ctrl);
        }
        Release(at, shift, ctrl);
    }
    // A double click as the window delivers it: press, release, second
    // press as a double click, release.
    void DoubleClick(CPoint at)
    {
        Click(at);
        view.OnLButtonDblClk(Mouse(at, true, false, false));
        Checked("double click");
        Release(at);
    }
    void RightClick(CPoint at)
    {
        view.OnRButtonDown(Mouse(at, false, false, false));
        Checked("right click");
    }
    void Key(int key, bool shift = false, bool ctrl = false)
    {
        view.OnKeyDown({key, shift, ctrl});
        Checked("key");
    }

    // The name lists an opened file would have.
    void ListNames() { doc.BuildNameLists(); }

    void Select(std::initializer_list<CBaseRect *> boxes)
    {
        CDiagramEdit(doc).DeselectAll();
        for (CBaseRect *box : boxes) {
            box->selected = true;
            doc.selected_boxes.push_back(box);
            doc.current_box = box;
        }
    }

    // A box drag: the press records, then every selected box moves.
    void Drag(std::initializer_list<CBaseRect *> boxes, int dx, int dy)
    {
        Select(boxes);
        CDiagramEdit(doc).PushMoveRecords();
        for (CBaseRect *box : doc.selected_boxes) {
            int handle = HANDLE_INSIDE;
            box->MoveOrResize(&handle, dx, dy);
        }
    }

    // An entity as the entity tool makes it: named, identified, recorded.
    CEntity &CreateEntity(const std::string &name, int x = 80, int y = 80)
    {
        auto *entity = new CEntity(&view, false);
        entity->name = name;
        entity->point = {x, y};
        entity->id = doc.max_eid++;
        doc.used_names.push_back(name);
        doc.boxes.Add(entity);
        Created(entity);
        return *entity;
    }

    // An attribute line as the attribute tool finishes it.
    CNormal &CreateAttribute(CEntity &from, CBaseRect &to)
    {
        auto *line = new CNormal(&view, false);
        line->name = "Name" + std::to_string(++from.attr_counter);
        from.attr_names.push_back(line->name);
        line->start_rect = &from;
        line->end_rect = &to;
        line->points = {{from.Right(), from.Top() + 10}, {to.Left(), to.Top() + 10}};
        line->my_pos = from.normal_max++;
        line->id = doc.max_eid++;
        doc.lines.Add(line);
        from.attached_lines.Add(line);
        to.attached_lines.Add(line);
        Created(line);
        return *line;
    }

    void Created(CBaseRect *box) { Push(UNDO_BOX, ACTION_CREATED, box); }
    void Created(CConnector *line) { Push(UNDO_LINE, ACTION_CREATED, line); }

    // A record made as its producer makes it; returns it for the members
    // the step fills.
    CObjectInfo &Push(int obj_kind, int action, UndoObject object, int group_size = 1)
    {
        auto *record = new CObjectInfo;
        record->obj_kind = obj_kind;
        record->action = action;
        record->object = object;
        record->group_size = group_size;
        doc.PushUndo(record);
        return *record;
    }

    // The document file as a save writes it, without the header line that
    // carries the time of the save.
    std::string Saved()
    {
        TemporaryFolder folder;
        const std::string path = folder.File("model.qelb");
        EXPECT_TRUE(doc.OnSaveDocument(path));
        std::string text = ReadFile(path);
        const auto start = text.find("FILE_NAME(");
        if (start != std::string::npos)
            text.erase(start, text.find('\n', start) - start);
        return text;
    }

    MouseInput Mouse(CPoint at, bool button, bool shift, bool ctrl) const
    {
        MouseInput input;
        input.point = at;
        input.window_point = view.DocumentToWindow(at);
        input.left_button = button;
        input.shift = shift;
        input.ctrl = ctrl;
        return input;
    }
    void Checked(const char *step) const
    {
        EXPECT_EQ(DocumentInvariants::Check(doc), "") << "after " << step;
    }

    DiagramBuilder diagram;
    CVorlinDoc &doc = diagram.doc;
    CVorlinView &view = diagram.view;
};
