/*
 * Turns a parsed EXPRESS schema into diagram boxes and lines and notes what the drawing does not
 * take over. Build runs the steps in a fixed order: boxes, then the lines of types, attributes and
 * inheritance, and last the ONEOF trees, which rearrange inheritance lines already drawn. The
 * steps share boxes_, keyed by upper-case name, declared_by_, which ties a box to its declaration,
 * and inherit_, which finds the line between a supertype and a subtype.
 */
#include "import/ExpressDiagram.h"

#include "import/ExpressLexer.h"
#include "import/ImportReport.h"
#include "model/VorlinDoc.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

using Expression = ExpressSchema::SubtypeExpression;

// Accepts only a whole, non-negative decimal literal that fits an int: "12" gives 12, while an
// empty text, "-3" and "2*N" give nothing. The end test is needed because from_chars succeeds
// after reading just the 2 of "2*N".
std::optional<int> Number(const std::string &text)
{
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

bool HasAnd(const Expression &expression)
{
    if (expression.op == Expression::Op::And)
        return true;
    return std::any_of(expression.operands.begin(), expression.operands.end(), HasAnd);
}

// An outer ONEOF is listed before those nested in its operands, so GrowOneofTrees lets it claim
// its subtypes first.
void CollectOneofs(const Expression &expression, std::vector<const Expression *> &found)
{
    if (expression.op == Expression::Op::Oneof)
        found.push_back(&expression);
    for (const Expression &operand : expression.operands)
        CollectOneofs(operand, found);
}

} // namespace

void ExpressDiagram::Build(const ExpressSchema &schema, CVorlinDoc &doc, ImportReport &report)
{
    ExpressDiagram diagram(schema, doc, report);
    for (const ExpressSchema::Skipped &skipped : schema.skipped)
        diagram.LeftOut(skipped.line, skipped.what);
    // Every later step looks names up in boxes_, so all boxes have to exist first; a type may then
    // refer to one declared further down.
    diagram.AddBoxes();
    for (const ExpressSchema::Type &type : schema.types)
        diagram.AddTypeLines(type);
    for (const ExpressSchema::Entity &entity : schema.entities)
        diagram.AddAttributes(entity);
    for (const ExpressSchema::Entity &entity : schema.entities)
        diagram.AddInheritance(entity);
    for (const ExpressSchema::Entity &entity : schema.entities)
        diagram.GrowOneofTrees(entity);
    // In the order of the schema's lines, whichever step found them.
    std::stable_sort(diagram.left_out_.begin(), diagram.left_out_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[line, what] : diagram.left_out_)
        report.left_out.push_back("строка " + std::to_string(line) + ": " + what);
    doc.shema_name = schema.name;
    doc.BuildNameLists();
}

ExpressDiagram::ExpressDiagram(const ExpressSchema &schema, CVorlinDoc &doc, ImportReport &report)
    : schema_(schema), doc_(doc), report_(report)
{
}

void ExpressDiagram::LeftOut(int line, const std::string &what)
{
    left_out_.emplace_back(line, what);
}

std::set<std::string> ExpressDiagram::EmptyConstructedTypes() const
{
    // EXPRESS has no SELECT or ENUMERATION without items, so one whose items
    // all lie in other schemas (or in such empty types) cannot be drawn.
    std::set<std::string> empty;
    bool grew = true;
    // Emptiness spreads from an item to the SELECT that lists it, so one pass may not do. If A
    // lists only B and B only an undeclared name, a first pass that meets A first marks just B,
    // the second marks A, and the third adds nothing and ends the loop. Two SELECTs that list only
    // each other are never marked.
    while (grew) {
        grew = false;
        for (const ExpressSchema::Type &type : schema_.types) {
            const std::string name = ExpressLexer::Upper(type.name);
            if (type.kind == ExpressSchema::Type::Kind::Defined || empty.count(name) != 0)
                continue;
            const bool drawable =
                type.kind == ExpressSchema::Type::Kind::Enumeration
                    ? !type.items.empty()
                    : std::any_of(type.items.begin(), type.items.end(), [&](const std::string &item) {
                          return (schema_.FindEntity(item) || schema_.FindType(item)) &&
                                 empty.count(ExpressLexer::Upper(item)) == 0;
                      });
            if (!drawable) {
                empty.insert(name);
                grew = true;
            }
        }
    }
    return empty;
}

void ExpressDiagram::AddBoxes()
{
    const std::set<std::string> empty = EmptyConstructedTypes();
    // Declaration order, so that the export writes the blocks as the schema did.
    struct Declared
    {
        int line;
        CBaseRect *box;
        // The address of the Type or Entity inside schema_, used only for comparison; it tells two
        // declarations of one name apart.
        const void *declaration;
    };
    std::vector<Declared> ordered;
    for (const ExpressSchema::Type &type : schema_.types) {
        if (empty.count(ExpressLexer::Upper(type.name)) != 0) {
            LeftOut(type.line, "TYPE " + type.name + ": ни одного варианта из этой схемы");
            continue;
        }
        CBaseRect *box = nullptr;
        if (type.kind == ExpressSchema::Type::Kind::Defined) {
            auto *defined = new CEntity(doc_.view, true);
            box = defined;
            ++report_.defined_types;
        } else {
            auto *construct = new CConstruct(doc_.view, type.kind == ExpressSchema::Type::Kind::Select);
            if (!construct->type)
                construct->enum_list = type.items;
            box = construct;
            ++(construct->type ? report_.selects : report_.enumerations);
        }
        box->name = type.name;
        ordered.push_back({type.line, box, &type});
    }
    for (const ExpressSchema::Entity &entity : schema_.entities) {
        auto *box = new CEntity(doc_.view, false);
        box->name = entity.name;
        box->abstract = entity.abstract;
        box->id = doc_.max_eid++;
        ordered.push_back({entity.line, box, &entity});
        ++report_.entities;
    }
    // Types were pushed before entities, so on the same line number a type comes first and wins a
    // shared name.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Declared &a, const Declared &b) { return a.line < b.line; });
    for (const auto &[line, box, declaration] : ordered) {
        // EXPRESS declares each name once; a second declaration is not drawn.
        if (!boxes_.try_emplace(ExpressLexer::Upper(box->name), box).second) {
            LeftOut(line, box->name + ": имя объявлено второй раз");
            delete box;
            continue;
        }
        doc_.boxes.Add(box);
        declared_by_[box] = declaration;
    }
}

// Joins a line to both boxes and to the document. SchemaGraph finds a line through a box's
// attached_lines and then compares start_rect or end_rect, so the lists and the ends must be set
// together.
void ExpressDiagram::Connect(CConnector &line, CBaseRect &from, CBaseRect &to)
{
    line.start_rect = &from;
    line.end_rect = &to;
    line.points = {from.point, to.point};
    from.attached_lines.Add(&line);
    to.attached_lines.Add(&line);
    doc_.lines.Add(&line);
}

CNormal &ExpressDiagram::Line(CBaseRect &from, CBaseRect &to)
{
    auto *line = new CNormal(doc_.view, false);
    line->name.clear();
    Connect(*line, from, to);
    return *line;
}

// Finds the box a domain refers to, creating it for a simple type, or returns null after noting
// the gap, and the caller then draws no line. Simple types are keyed by owner as well: two
// attributes of one entity with the same simple type share a box, while another entity gets its
// own.
CBaseRect *ExpressDiagram::DomainBox(CBaseRect &owner, const ExpressSchema::Domain &domain, int line,
                                     const std::string &what)
{
    if (domain.simple >= 0) {
        CBaseRect *&simple = simple_[{&owner, domain.simple}];
        if (simple == nullptr) {
            simple = new CSimple(doc_.view, domain.simple);
            doc_.boxes.Add(simple);
            ++report_.simple_types;
        }
        return simple;
    }
    const auto found = boxes_.find(ExpressLexer::Upper(domain.name));
    if (found != boxes_.end())
        return found->second;
    LeftOut(line, what + ": тип " + domain.name +
                      (schema_.FindType(domain.name) ? " не нарисован" : " не объявлен в схеме"));
    return nullptr;
}

// Copies the outermost aggregate onto the line and notes the rest: width, FIXED, bounds that are
// not plain numbers and inner levels. Without an aggregate the line keeps the values its
// constructor set.
void ExpressDiagram::TakeDomain(CNormal &line, const ExpressSchema::Domain &domain, int line_number,
                                const std::string &what)
{
    if (!domain.width.empty() || domain.fixed)
        LeftOut(line_number, what + ": " + (domain.width.empty() ? "" : "ширина (" + domain.width + ") ") +
                                 (domain.fixed ? "FIXED " : "") + "простого типа");
    if (domain.levels.empty())
        return;
    const ExpressSchema::Aggregate &outer = domain.levels.front();
    line.is_aggr = false;
    line.aggr_type = outer.kind;
    line.aggr_opt = outer.optional;
    line.unique = outer.unique;
    const std::optional<int> low = Number(outer.low);
    // For [1:N] the low bound is 1, the high bound is switched off and N is noted; for [1:?]
    // nothing is noted, since "?" means no upper bound. A low bound that is not a number becomes 0
    // and is noted.
    line.bound_low = low.value_or(0);
    if (!low)
        LeftOut(line_number, what + ": нижняя граница " + outer.low);
    const std::optional<int> high = outer.high == "?" ? std::nullopt : Number(outer.high);
    line.is_bound_on = high.has_value();
    if (high)
        line.bound_hi = *high;
    else if (outer.high != "?")
        LeftOut(line_number, what + ": верхняя граница " + outer.high);
    if (domain.levels.size() > 1)
        LeftOut(line_number, what + ": внутренние уровни вложенного агрегата");
}

CEntity *ExpressDiagram::EntityNamed(const std::string &name) const
{
    const auto found = boxes_.find(ExpressLexer::Upper(name));
    return found == boxes_.end() || found->second->kind != 'a' ? nullptr
                                                               : static_cast<CEntity *>(found->second);
}

// Null for a repeated declaration, since its name leads to the box of the first one; this keeps
// its attributes and supertypes off that box. at() finds an entry because AddBoxes fills
// declared_by_ for each box kept in boxes_.
CEntity *ExpressDiagram::EntityBox(const ExpressSchema::Entity &entity) const
{
    CEntity *box = EntityNamed(entity.name);
    return box != nullptr && declared_by_.at(box) == &entity ? box : nullptr;
}

void ExpressDiagram::AddTypeLines(const ExpressSchema::Type &type)
{
    const auto found = boxes_.find(ExpressLexer::Upper(type.name));
    if (found == boxes_.end() || declared_by_.at(found->second) != &type)
        return;
    CBaseRect &box = *found->second;
    if (type.kind == ExpressSchema::Type::Kind::Enumeration)
        return;
    if (type.kind == ExpressSchema::Type::Kind::Select) {
        for (const std::string &item : type.items) {
            ExpressSchema::Domain domain;
            domain.name = item;
            if (CBaseRect *target = DomainBox(box, domain, type.line, "SELECT " + type.name))
                Line(box, *target);
        }
        return;
    }
    const std::string what = "TYPE " + type.name;
    if (CBaseRect *target = DomainBox(box, type.underlying, type.line, what))
        TakeDomain(Line(box, *target), type.underlying, type.line, what);
}

void ExpressDiagram::AddAttributes(const ExpressSchema::Entity &entity)
{
    CEntity *own = EntityBox(entity);
    if (own == nullptr)
        return;
    CEntity &box = *own;
    for (const ExpressSchema::Attribute &attribute : entity.attributes) {
        const std::string what = entity.name + "." + attribute.name;
        CBaseRect *target = DomainBox(box, attribute.domain, attribute.line, what);
        if (target == nullptr)
            continue;
        CNormal &line = Line(box, *target);
        line.name = attribute.name;
        line.optional_rel = attribute.optional;
        line.is_der_on = attribute.derived;
        line.der_string = attribute.expression;
        // Counted only for attributes that get a line, so positions have no gaps: if the second of
        // three has no target, the others take 0 and 1 and normal_max ends at 2, the limit
        // AttributesByPosition reads up to.
        line.my_pos = box.normal_max++;
        line.id = doc_.max_eid++;
        TakeDomain(line, attribute.domain, attribute.line, what);
        ++report_.attributes;
    }
}

void ExpressDiagram::AddInheritance(const ExpressSchema::Entity &entity)
{
    CEntity *own = EntityBox(entity);
    if (own == nullptr)
        return;
    CEntity &subtype = *own;
    for (const std::string &name : entity.subtype_of) {
        CEntity *declared = EntityNamed(name);
        if (declared == nullptr) {
            LeftOut(entity.line,
                    "SUBTYPE OF " + name + " сущности " + entity.name + ": супертип не объявлен в схеме");
            continue;
        }
        CEntity &supertype = *declared;
        auto *line = new CInherit(doc_.view, false);
        // The line is outgoing at the supertype, but its position counts among the supertypes of
        // the subtype.
        line->my_pos = subtype.inherit_max++;
        Connect(*line, supertype, subtype);
        inherit_[{&supertype, &subtype}] = line;
        ++report_.inheritances;
    }
}

// Counts subtypes at all depths, remembering each result. One reached by two paths counts on both:
// with B and C under A, and D under both, B and C give 1 each and A gives 4. The zero stored
// before the recursion is what ends it when SUBTYPE OF runs in a circle.
int ExpressDiagram::Descendants(const std::string &name)
{
    const std::string key = ExpressLexer::Upper(name);
    if (const auto known = descendants_.find(key); known != descendants_.end())
        return known->second;
    descendants_[key] = 0; // a cycle of SUBTYPE OF counts once
    int count = 0;
    for (const ExpressSchema::Entity &entity : schema_.entities)
        for (const std::string &supertype : entity.subtype_of)
            if (ExpressLexer::SameName(supertype, name))
                count += 1 + Descendants(entity.name);
    descendants_[key] = count;
    return count;
}

// Turns a ONEOF into one trunk line with branches. In ONEOF(B, C, D), if C has the most
// descendants, its line becomes the trunk and those of B and D its branches, and of the three only
// the trunk stays attached to the supertype.
void ExpressDiagram::GrowOneofTrees(const ExpressSchema::Entity &entity)
{
    if (!entity.has_supertype_expression)
        return;
    CEntity *own = EntityBox(entity);
    if (own == nullptr)
        return;
    CEntity &supertype = *own;
    if (HasAnd(entity.supertype_of))
        LeftOut(entity.line, "AND в SUPERTYPE OF сущности " + entity.name);
    std::vector<const Expression *> oneofs;
    CollectOneofs(entity.supertype_of, oneofs);
    // A line joins one tree at most; a later ONEOF that names its subtype again goes without it
    // and is noted.
    std::set<CInherit *> in_tree;
    for (const Expression *oneof : oneofs) {
        std::vector<CInherit *> members;
        bool whole = true;
        for (const Expression &operand : oneof->operands) {
            if (operand.op != Expression::Op::Name) {
                // The remaining names can still form a tree. For ONEOF(B, C, ONEOF(D, E)) B and C
                // do, the outer expression is noted, and D and E are tried as a tree of their own.
                whole = false;
                continue;
            }
            CEntity *subtype = EntityNamed(operand.name);
            const auto line = subtype == nullptr ? inherit_.end() : inherit_.find({&supertype, subtype});
            if (line == inherit_.end() || in_tree.count(line->second) != 0) {
                whole = false;
                continue;
            }
            members.push_back(line->second);
        }
        if (!whole)
            LeftOut(entity.line, "ONEOF в SUPERTYPE OF сущности " + entity.name +
                                     ": вложенные выражения и подтипы вне SUBTYPE OF");
        // A single member leaves nothing to branch, so its line stays a plain inheritance line.
        if (members.size() < 2)
            continue;
        // Only the trunk may continue on another page (a branch's subtype is
        // written by its own box): it leads to the subtype with the largest tree.
        std::stable_sort(members.begin(), members.end(), [&](const CInherit *a, const CInherit *b) {
            return Descendants(a->end_rect->name) > Descendants(b->end_rect->name);
        });
        CInherit *trunk = members.front();
        in_tree.insert(trunk);
        for (std::size_t i = 1; i < members.size(); ++i) {
            CInherit *branch = members[i];
            // A branch hangs off its trunk; the supertype reaches it only through it.
            supertype.attached_lines.Remove(branch);
            // The branch stays in its subtype's attached_lines with its ends unchanged, so
            // IsSubtype still holds there, while Outgoing at the supertype no longer lists it and
            // the clause gets one entry for the whole tree.
            branch->parent = trunk;
            branch->normal = true;
            branch->start_point_index = 1;
            trunk->branches.Add(branch);
            in_tree.insert(branch);
        }
        // On the trunk this flag makes SupertypeClause list the branch names as a ONEOF.
        trunk->normal = true;
    }
}
