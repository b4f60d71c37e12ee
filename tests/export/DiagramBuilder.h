/*
 * Assembles a diagram in memory so that export tests need no dialogs or input files. The box
 * methods create a box bound to the shared view, append it to the document and return a reference,
 * which later calls take as a line end. Attribute and Inherit hand their line to Connect, while
 * Branch does its own linking. Boxes must therefore exist before the lines that join them, and a
 * trunk before its branches.
 */
#pragma once

#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Note.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Builds diagrams in code the way the creation tools leave them: boxes and
// lines in the document's lists, lines in the attached lists of their boxes
// (a ONEOF branch only in its subtype's), positions from the counters.
class DiagramBuilder
{
public:
    // The view takes the document in its constructor; the document learns of the view afterwards,
    // once both exist.
    DiagramBuilder() : view(&doc) { doc.view = &view; }

    CEntity &Entity(const std::string &name, int id)
    {
        auto *entity = new CEntity(&view, false);
        entity->name = name;
        entity->id = id;
        doc.boxes.Add(entity);
        return *entity;
    }

    // Shares CEntity with Entity and differs by the constructor flag; id keeps the value the
    // constructor gives it.
    CEntity &DefinedType(const std::string &name)
    {
        auto *type = new CEntity(&view, true);
        type->name = name;
        doc.boxes.Add(type);
        return *type;
    }

    CSimple &Simple(int type)
    {
        auto *simple = new CSimple(&view, type);
        doc.boxes.Add(simple);
        return *simple;
    }

    CConstruct &Select(const std::string &name) { return Construct(name, true); }
    CConstruct &Enumeration(const std::string &name, const std::vector<std::string> &items)
    {
        CConstruct &construct = Construct(name, false);
        construct.enum_list = items;
        return construct;
    }

    CComposit &PageReference(int target)
    {
        auto *reference = new CComposit(&view, target);
        doc.boxes.Add(reference);
        return *reference;
    }

    // An arriving page reference and its partner, neither with a line yet.
    struct Pair
    {
        CComposit &arriving;
        CComposit &target;
    };
    // Links the pair both ways, so a name can be followed forwards through ref_to and backwards
    // through refs_from.
    Pair PagePair()
    {
        CComposit &target = PageReference(1);
        CComposit &arriving = PageReference(0);
        arriving.ref_to = &target;
        target.refs_from.Add(&arriving);
        return {arriving, target};
    }

    // An arriving page reference whose partner leads on to `to`.
    CComposit &Jump(CBaseRect &to)
    {
        // The caller draws its own line to the returned box, giving the path line, arriving,
        // ref_to, target, `to`.
        const Pair pair = PagePair();
        Attribute(pair.target, "", to);
        return pair.arriving;
    }

    CNote &Note()
    {
        auto *note = new CNote(&view);
        doc.boxes.Add(note);
        return *note;
    }

    CNormal &Attribute(CBaseRect &from, const std::string &name, CBaseRect &to, int id = 0)
    {
        auto *line = new CNormal(&view, false);
        line->name = name;
        line->id = id;
        // The kind check guards the cast. The line takes the counter's value before it rises, so
        // the counter stays one past the last position given.
        if (from.kind == 'a')
            line->my_pos = static_cast<CEntity &>(from).normal_max++;
        Connect(*line, from, to);
        return *line;
    }

    CInherit &Inherit(CBaseRect &supertype, CBaseRect &subtype)
    {
        auto *line = new CInherit(&view, false);
        // Inheritance positions count at the subtype, the line's end, so a subtype's supertypes
        // are numbered in the order they are joined.
        if (subtype.kind == 'a')
            line->my_pos = static_cast<CEntity &>(subtype).inherit_max++;
        Connect(*line, supertype, subtype);
        return *line;
    }

    CInherit &Branch(CInherit &trunk, CBaseRect &subtype)
    {
        auto *branch = new CInherit(&view, true);
        branch->parent = &trunk;
        branch->start_point_index = 1;
        if (subtype.kind == 'a')
            branch->my_pos = static_cast<CEntity &>(subtype).inherit_max++;
        // The supertype is only copied from the trunk; going down from it, the branch is found
        // through trunk.branches.
        branch->start_rect = trunk.start_rect;
        branch->end_rect = &subtype;
        subtype.attached_lines.Add(branch);
        trunk.branches.Add(branch);
        trunk.normal = true;
        doc.lines.Add(branch);
        return *branch;
    }

    // Declared before view, so it is already constructed when the view receives its address.
    CVorlinDoc doc;
    CVorlinView view;

private:
    CConstruct &Construct(const std::string &name, bool select)
    {
        auto *construct = new CConstruct(&view, select);
        construct->name = name;
        doc.boxes.Add(construct);
        return *construct;
    }

    // Copies both box points as they are now. A line from a box to itself would be attached to it
    // twice.
    void Connect(CConnector &line, CBaseRect &from, CBaseRect &to)
    {
        line.start_rect = &from;
        line.end_rect = &to;
        line.points = {from.point, to.point};
        from.attached_lines.Add(&line);
        to.attached_lines.Add(&line);
        doc.lines.Add(&line);
    }
};

inline std::string ReadFile(const std::string &path)
{
    // Binary mode keeps each \r\n as written. A file that cannot be opened yields an empty string,
    // not an error.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string Golden(const std::string &name)
{
    return ReadFile(std::string(VORLIN_TEST_DATA) + "/export/" + name);
}
