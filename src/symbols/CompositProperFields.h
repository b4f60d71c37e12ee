#pragma once

#include <string>
#include <vector>

class CComposit;
class CVorlinDoc;

// The page reference dialog: one entry per target of the document, listed
// sorted as the combo box shows them.
struct CompositProperFields
{
    struct Entry
    {
        std::string text;
        int target_index = -1; // index in the document's ref_targets
    };

    std::vector<Entry> entries; // in the combo box's sorted order
    int selected = -1; // entry of the current partner, -1 for none; at OK the entry picked in the list
    std::string text;  // the combo box's text when OK is pressed
    int chosen = -1;   // after OK: the ref_targets index chosen, -1 for no change
};

// Fills the entries from the document's targets; with page numbers shown an
// entry reads "(page,number,referrers) name ".
CompositProperFields MakeCompositProperFields(const CVorlinDoc &doc, const CComposit &box,
                                              bool show_page_num);

enum class CompositProperResult
{
    Stay,      // empty text: the dialog stays open
    Unchanged, // no entry begins with the text: close without a change
    Chosen,    // chosen names the new partner's index
};

// OK of the dialog: the selected entry when the text is exactly its text,
// else the first entry whose text begins with the typed text, compared
// case-insensitively.
CompositProperResult CompositProperAccept(CompositProperFields &fields);
