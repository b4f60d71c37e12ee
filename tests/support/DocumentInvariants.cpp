/*
 * Checks that the lists and cross pointers of a document agree with each other and reports each
 * broken rule as a line of text; an empty result means that no check failed. Check builds a
 * Checker for one call, and Run takes it through ownership, boxes, lines, selection, names and the
 * undo and redo records. Links kept on two sides are tested from both, so a one-sided change shows
 * up. The checks only read the document and share one output stream.
 */
#include "support/DocumentInvariants.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/ConPoints.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

class Checker
{
public:
    explicit Checker(const CVorlinDoc &doc) : doc(doc) {}

    std::string Run()
    {
        Ownership();
        for (const CBaseRect *box : doc.boxes)
            Box(*box);
        for (const CConnector *line : doc.lines)
            Line(*line);
        for (const CBaseRect *box : doc.ref_targets)
            Expect(Live(box) && box->kind == 'm', "ref_targets holds " + Name(box));
        Selection();
        Names();
        Records(doc.undo_list, "undo");
        Records(doc.redo_list, "redo");
        // Three records need undo_pos 2, and an empty list needs -1.
        Expect(doc.undo_pos == doc.undo_list.GetSize() - 1, "undo_pos is not the index of the last record");
        return out.str();
    }

private:
    // A failed check doesn't stop the run, so callers must themselves leave out steps that depend
    // on it. The message is built before the condition is tested, which is why Name has to accept
    // null.
    void Expect(bool condition, const std::string &what)
    {
        if (!condition)
            out << what << '\n';
    }

    // Null is not live. Known differs: it accepts null, and also objects that have moved to the
    // trash.
    bool Live(const CBaseRect *box) const { return box && doc.boxes.Contains(box); }
    bool Live(const CConnector *line) const { return line && doc.lines.Contains(line); }
    bool Trashed(const CBaseRect *box) const
    {
        return std::ranges::find(doc.trash_boxes, box) != doc.trash_boxes.end();
    }
    bool Trashed(const CConnector *line) const
    {
        return std::ranges::find(doc.trash_lines, line) != doc.trash_lines.end();
    }
    bool Known(const CBaseRect *box) const { return !box || Live(box) || Trashed(box); }
    bool Known(const CConnector *line) const { return !line || Live(line) || Trashed(line); }

    static std::string Name(const CBaseRect *box)
    {
        return box ? std::string("box ") + box->kind + " [" + box->name + "]" : "no box";
    }
    static std::string Name(const CConnector *line)
    {
        return line ? std::string("line ") + line->kind + " [" + line->name + "]" : "no line";
    }

    // Counts by address over both lists together. An object in the live list and in the trash gets
    // 2, as does one listed twice in the same list.
    template <class List, class Trash> void Owned(const List &live, const Trash &trash, const char *what)
    {
        std::map<const void *, int> owners;
        for (const auto *object : live)
            ++owners[object];
        for (const auto *object : trash)
            ++owners[object];
        for (const auto &[object, count] : owners)
            Expect(count == 1,
                   std::string("a ") + what + " is in " + std::to_string(count) + " owning lists");
    }

    void Ownership()
    {
        Owned(doc.boxes, doc.trash_boxes, "box");
        Owned(doc.lines, doc.trash_lines, "line");
    }

    void Box(const CBaseRect &box)
    {
        for (const CConnector *line : box.attached_lines) {
            Expect(Live(line), Name(&box) + " lists a line that is not in lines");
            // The checks below read through the line, so one that is no longer in the document is
            // left out after its report.
            if (!Live(line))
                continue;
            Expect(line->start_rect == &box || line->end_rect == &box,
                   Name(&box) + " lists " + Name(line) + ", which does not join it");
            const auto *branch = line->kind == 'I' ? static_cast<const CInherit *>(line) : nullptr;
            // A branch, meaning an inherit line with a parent, may be listed only at its end box.
            // Line checks the same rule from the supertype's side.
            Expect(!(branch && branch->parent) || line->end_rect == &box,
                   Name(&box) + " lists a ONEOF branch it is not the subtype of");
        }
        if (box.kind == 'a')
            Positions(static_cast<const CEntity &>(box));
        if (box.kind == 'm')
            PageReference(static_cast<const CComposit &>(box));
    }

    void Positions(const CEntity &entity)
    {
        std::set<int> attributes, supertypes;
        for (const CConnector *line : entity.attached_lines) {
            if (line->kind == 'N' && line->start_rect == &entity) {
                Expect(line->my_pos >= 0 && line->my_pos < entity.normal_max,
                       Name(&entity) + ": attribute position beyond normal_max");
                Expect(attributes.insert(line->my_pos).second,
                       Name(&entity) + ": two attributes at one position");
            }
            if (line->kind == 'I' && line->end_rect == &entity) {
                Expect(line->my_pos >= 0 && line->my_pos < entity.inherit_max,
                       Name(&entity) + ": supertype position beyond inherit_max");
                Expect(supertypes.insert(line->my_pos).second,
                       Name(&entity) + ": two supertypes at one position");
            }
        }
    }

    // The link is kept on both sides: ref_to names the partner, and the partner's refs_from names
    // this box. A reference to itself is reported too.
    void PageReference(const CComposit &reference)
    {
        if (const CComposit *partner = reference.ref_to) {
            Expect(Live(partner) && partner != &reference,
                   Name(&reference) + " points to a box not in the diagram");
            Expect(partner->refs_from.Contains(&reference),
                   Name(&reference) + " is missing from its partner's refs_from");
            Expect(doc.ref_targets.Contains(partner),
                   Name(&reference) + " points to a box not in ref_targets");
        }
        for (const CComposit *from : reference.refs_from)
            Expect(Live(from) && from->ref_to == &reference,
                   Name(&reference) + " lists in refs_from a box that does not point to it");
    }

    void Line(const CConnector &line)
    {
        Expect(line.points.size() >= 2, Name(&line) + " has fewer than 2 points");
        Expect(Live(line.start_rect) && Live(line.end_rect), Name(&line) + " joins a box not in the diagram");
        // The remaining checks read through both end boxes.
        if (!Live(line.start_rect) || !Live(line.end_rect))
            return;
        Expect(line.end_rect->attached_lines.Contains(&line),
               Name(&line) + " is missing from its end box's list");
        const auto *inherit = line.kind == 'I' ? static_cast<const CInherit *>(&line) : nullptr;
        if (inherit && inherit->parent) {
            const CInherit *trunk = inherit->parent;
            // The trunk must have no parent itself, so branches never nest deeper than one level.
            Expect(Live(trunk) && !trunk->parent, Name(&line) + " hangs off a line that is no live trunk");
            Expect(trunk->branches.Contains(inherit), Name(&line) + " is missing from its trunk's branches");
            Expect(line.start_rect == trunk->start_rect,
                   Name(&line) + " starts at another supertype than its trunk");
            // The supertype reaches a branch through its trunk; only the trunk stands in the
            // supertype's own list.
            Expect(!line.start_rect->attached_lines.Contains(&line),
                   Name(&line) + " is listed at its supertype");
            // The index picks a point of the trunk, so a trunk with 4 points allows 0 to 3.
            Expect(inherit->start_point_index >= 0 &&
                       inherit->start_point_index < static_cast<int>(trunk->points.size()),
                   Name(&line) + " starts beyond its trunk's points");
        } else {
            Expect(line.start_rect->attached_lines.Contains(&line),
                   Name(&line) + " is missing from its start box's list");
        }
        if (inherit) {
            // The reverse of the parent check above: a listed branch must name this line as its
            // parent.
            for (const CInherit *branch : inherit->branches)
                Expect(Live(branch) && branch->parent == inherit,
                       Name(&line) + " lists a branch that is not its own");
            Expect(inherit->branches.IsEmpty() || inherit->normal,
                   Name(&line) + " has branches but is not ONEOF");
        }
        if (line.kind == 'N' && (line.start_rect->kind == 'a' || line.start_rect->kind == 'd')) {
            const auto &names = static_cast<const CEntity *>(line.start_rect)->attr_names;
            // Goes one way only: a name in attr_names without a line is not reported here.
            Expect(std::ranges::find(names, line.name) != names.end(),
                   Name(&line) + " is missing from its owner's attr_names");
        }
    }

    void Selection()
    {
        std::set<const CBaseRect *> boxes;
        for (const CBaseRect *box : doc.selected_boxes) {
            Expect(Live(box) && box->selected, "selected_boxes holds " + Name(box) + " unselected or gone");
            Expect(boxes.insert(box).second, "selected_boxes holds " + Name(box) + " twice");
        }
        // The reverse direction: a box flagged as selected must also be in the list.
        for (const CBaseRect *box : doc.boxes)
            Expect(!box->selected || boxes.count(box), Name(box) + " is flagged but not in selected_boxes");
        Expect(!doc.current_box || boxes.count(doc.current_box), "current_box is not selected");

        std::set<const CConnector *> lines;
        for (const CConnector *line : doc.selected_lines) {
            Expect(Live(line) && line->selected,
                   "selected_lines holds " + Name(line) + " unselected or gone");
            Expect(lines.insert(line).second, "selected_lines holds " + Name(line) + " twice");
        }
        // Unlike a box, a line may carry the flag without being listed, as long as it is the
        // current line.
        for (const CConnector *line : doc.lines)
            Expect(!line->selected || lines.count(line) || line == doc.current_line,
                   Name(line) + " is flagged but neither selected nor current");
        Expect(!doc.current_line || Live(doc.current_line), "current_line is not in the diagram");

        // Trashed boxes may stay in the history, but a null entry is reported, which Known would
        // let pass.
        for (const CComposit *box : doc.nav_history)
            Expect(box && (Live(box) || Trashed(box)),
                   "nav_history holds a box neither in the diagram nor in the trash");
        // With 3 entries the range is -1 to 2; an empty history leaves only -1.
        Expect(doc.nav_pos >= -1 && doc.nav_pos < static_cast<int>(doc.nav_history.size()),
               "nav_pos out of range");
    }

    void Names()
    {
        // Multisets ignore order but count repeats, so two boxes with one name need that name
        // twice in used_names.
        std::multiset<std::string> live;
        for (const CBaseRect *box : doc.boxes)
            if (box->kind == 'a' || box->kind == 'd' || box->kind == 'c')
                live.insert(box->name);
        const std::multiset<std::string> used(doc.used_names.begin(), doc.used_names.end());
        Expect(live == used, "used_names differ from the names of the entities and types");
    }

    // Records may point to trashed objects, since a removed box or line still belongs to the
    // document there. A pointer found in neither the live lists nor the trash is reported; null
    // counts as no object.
    void Records(const CqelTAggr<CObjectInfo> &list, const std::string &which)
    {
        for (const CObjectInfo *record : list) {
            Expect(Known(record->Box()) && Known(record->Line()),
                   which + " record about an object that is gone");
            Expect(Known(record->old_ref_to), which + " record with a partner that is gone");
            for (const CComposit *from : record->old_referrers)
                Expect(Known(from), which + " record with a referrer that is gone");
            for (const CBaseRect *target : record->kept_targets)
                Expect(Known(target), which + " record with a kept target that is gone");
            for (const auto &c : record->line_records) {
                Expect(Known(c->line) && Known(c->start_rect) && Known(c->end_rect) && Known(c->end_ref_to),
                       which + " line record about an object that is gone");
                for (const CComposit *from : c->start_referrers)
                    Expect(Known(from), which + " line record with a referrer that is gone");
            }
        }
    }

    // Held by reference, so the document must outlive the Checker.
    const CVorlinDoc &doc;
    std::ostringstream out;
};

} // namespace

std::string DocumentInvariants::Check(const CVorlinDoc &doc)
{
    return Checker(doc).Run();
}
