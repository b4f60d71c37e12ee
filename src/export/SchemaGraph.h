#pragma once

#include <optional>
#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CConstruct;
class CEntity;
class CInherit;
class CNormal;
class CVorlinDoc;

// Read-only questions the text exports ask about boxes and their lines.
// Everything walks a box's attached_lines in list order, because that order
// decides the order of the exported clauses.
class SchemaGraph
{
public:
    // How one text export writes each kind of block.
    struct BlockWriters
    {
        std::string (*entity)(const CEntity &);
        std::string (*defined_type)(const CEntity &);
        std::string (*construct)(const CConstruct &);
    };
    // The blocks of entities, defined types and constructed types in boxes
    // order; the other boxes write none.
    static std::string Blocks(const CVorlinDoc &doc, const BlockWriters &writers);

    static bool IsEntity(const CBaseRect *box) { return HasKind(box, 'a'); }

    // The entity or defined type behind a box of kind 'a' or 'd', else null.
    static const CEntity *AsEntity(const CBaseRect *box);
    static const CNormal *AsNormal(const CConnector *line);

    // Attached lines of the given kind that start (outgoing) or end
    // (incoming) at the box.
    static std::vector<const CConnector *> Outgoing(const CBaseRect &box, char kind);
    static std::vector<const CConnector *> Incoming(const CBaseRect &box, char kind);

    // The box a page reference continues to: the end box of the first line
    // attached to its partner. Null for any other box, for a page reference
    // without partner and for a partner without line.
    static const CBaseRect *PageTarget(const CBaseRect &box);

    // The name a box stands for in the schema text: a page reference with a
    // partner stands for the box its partner leads to, any other box for
    // itself. A partner without line stands for "NONE".
    static std::string FollowedName(const CBaseRect &box);
    // The same for the end box of a line, "NONE" when the line has none.
    static std::string FollowedName(const CBaseRect *box);

    // The name an attribute's type is written as: its end box's followed
    // name. Nothing (written "NONE") without end box or for a page
    // reference without partner.
    static std::optional<std::string> TypeName(const CBaseRect *end_box);
    // The bounds of an aggregate: "[low:high]", or "[low:?]" without upper bound.
    static std::string Bounds(const CNormal &line);
    // The alternatives of a SELECT: the followed names of the end boxes of
    // its outgoing lines, in order.
    static std::vector<std::string> SelectItems(const CConstruct &select);

    // The box a line comes from, followed backwards over a page reference:
    // a line that leaves a target-side page reference comes from the start
    // box of the line that arrives at the first of its arriving references
    // that has one. Any other line comes from its start box.
    static const CBaseRect *FollowedStart(const CConnector &line);

    // A subtype has an inheritance line ending at it; a supertype clause
    // needs two subtype lines or one ONEOF trunk with branches.
    static bool IsSubtype(const CEntity &entity);
    static bool OwnsSupertypeClause(const CEntity &entity);

    // One entry of a supertype clause, for each subtype line in order: the
    // followed name of its end box and, for a ONEOF trunk, the names of its
    // branches' end boxes (not followed).
    struct SubtypeEntry
    {
        std::string name;
        bool oneof = false;
        std::vector<std::string> branches;
    };
    static std::vector<SubtypeEntry> SupertypeClause(const CEntity &entity);

    // A line and the position (my_pos) it fills.
    struct Positioned
    {
        int pos = 0;
        const CConnector *line = nullptr;
    };

    // The positions 0 .. count - 1 that a line fills, ascending, each with the
    // first line that carries it: the supertype lines ending at the entity up
    // to inherit_max, and the attribute lines starting there up to normal_max.
    // Empty positions are left out, so a damaged counter costs no memory.
    static std::vector<Positioned> SupertypeLinesByPosition(const CEntity &entity);
    static std::vector<Positioned> AttributesByPosition(const CEntity &entity);

private:
    static bool HasKind(const CBaseRect *box, char kind);
    static const CInherit *AsInherit(const CConnector *line);
    static bool IsPageReferenceWithTarget(const CBaseRect &box);
    static std::vector<Positioned> ByPosition(const std::vector<const CConnector *> &lines, int count);
};
