#pragma once

#include "model/ComplexType.h"

#include <string>
#include <vector>

class CVorlinDoc;

// What the complex types dialog does to its working copy of the document's
// complex types. A new identifier taken from max_eid and the store instance
// of a removed complex type are spent at once, even if the dialog is
// cancelled afterwards; everything else reaches the document only by Commit.
class ComplexTypesEditor
{
public:
    struct Entry
    {
        std::string text; // id, two blanks, the components joined by "+"
        int index = 0;    // of its complex type in the working copy
    };

    explicit ComplexTypesEditor(CVorlinDoc &doc);

    // The command: runs the dialog and keeps its result on OK.
    static bool EditComplexTypes(CVorlinDoc &doc);

    // The dialog's list, sorted by text.
    std::vector<Entry> Entries() const;

    // The buttons. Each returns whether the working copy changed; an index
    // outside the working copy changes nothing.
    bool Add();
    bool Remove(int index);
    bool Change(int index);
    bool EditId(int index);
    bool SaveWs();

    void Commit();

    const std::vector<CComplexType> &WorkingCopy() const { return working_; }

    static std::string WsText(const std::vector<CComplexType> &complex_types);
    // Creates or truncates the file; false when it cannot be written.
    static bool WriteWsFile(const std::string &path, const std::vector<CComplexType> &complex_types);

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(working_.size()); }
    std::vector<std::string> EntityNames() const;

    CVorlinDoc &doc_;
    std::vector<CComplexType> working_;
};
