#pragma once

#include <string>

class CVorlinDoc;

// Texts of a document for equality checks: what two states of one diagram
// share when nothing changed between them.
class DocumentDump
{
public:
    // What the file keeps of the diagram, with references as list indexes,
    // so that two states of one document compare as text without a save
    // (which would end the history).
    // Undo brings an arriving page reference back at the end of its
    // partner's refs_from, not at its former place: AnyOrder lists them
    // sorted.
    enum class Referrers
    {
        InOrder,
        AnyOrder
    };
    static std::string Text(const CVorlinDoc &doc, Referrers order = Referrers::InOrder);

    // A saved file's text with what two saves of one diagram may
    // legitimately differ in masked: the header's time stamp, max_eid,
    // which an open recounts from the identifiers in use, and the order of
    // a page reference's refs_from, which it rebuilds in file order.
    static std::string Comparable(std::string file);
};
