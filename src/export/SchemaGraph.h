#pragma once

#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CEntity;
class CInherit;
class CNormal;

// Read-only questions the text exports ask about boxes and their lines.
// Everything walks a box's attached_lines in list order, because that order
// decides the order of the exported clauses.
class SchemaGraph
{
public:
    static bool IsEntity(const CBaseRect *box) { return HasKind(box, 'a'); }
    static bool HasKind(const CBaseRect *box, char kind);

    // The entity or defined type behind a box of kind 'a' or 'd', else null.
    static const CEntity *AsEntity(const CBaseRect *box);
    static const CNormal *AsNormal(const CConnector *line);
    static const CInherit *AsInherit(const CConnector *line);

    // Attached lines of the given kind that start (outgoing) or end
    // (incoming) at the box.
    static std::vector<const CConnector *> Outgoing(const CBaseRect &box, char kind);
    static std::vector<const CConnector *> Incoming(const CBaseRect &box, char kind);

    // The box a page reference continues to: the end box of the first line
    // attached to its partner. Null for any other box, for a page reference
    // without partner and for a partner without line.
    static const CBaseRect *PageTarget(const CBaseRect &box);
    static bool IsPageReferenceWithTarget(const CBaseRect &box);

    // The name a box stands for in the schema text: a page reference with a
    // partner stands for the box its partner leads to, any other box for
    // itself. A partner without line stands for "NONE".
    static std::string FollowedName(const CBaseRect &box);

    // The box a line comes from, followed backwards over a page reference:
    // a line that leaves a target-side page reference comes from the start
    // box of the line that arrives at its first arriving reference. Any
    // other line comes from its start box.
    static const CBaseRect *FollowedStart(const CConnector &line);

    // A subtype has an inheritance line ending at it; a supertype clause
    // needs two subtype lines or one ONEOF trunk with branches.
    static bool IsSubtype(const CEntity &entity);
    static bool OwnsSupertypeClause(const CEntity &entity);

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
    static std::vector<Positioned> ByPosition(const std::vector<const CConnector *> &lines, int count);
};
