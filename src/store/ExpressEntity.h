#pragma once

#include "store/ExpressAttribute.h"
#include "store/NameMemo.h"

#include <string>
#include <string_view>
#include <vector>

// An entity type of the dictionary with its attributes flattened: those of
// its supertypes first, supertype before subtype, then its own.
class ExpressEntity
{
public:
    std::string name;       // as the schema spells it
    std::string upper_name; // as exchange files write it
    int index = -1;
    bool abstract = false;
    std::vector<int> supertypes;
    std::vector<int> subtypes;
    std::vector<ExpressAttribute> attributes;
    std::vector<bool> kind_of; // by entity index: this is that entity or one of its subtypes

    // Index of the attribute, compared without regard to case; -1 if none.
    // Remembers where it found a name last: not for use from two threads.
    int FindAttribute(std::string_view attribute) const;
    // Fills the lookup FindAttribute uses; called once the attributes are complete.
    void BuildAttributeIndex();
    bool IsKindOf(int entity) const
    {
        return entity >= 0 && static_cast<std::size_t>(entity) < kind_of.size() && kind_of[entity];
    }
    int AttributeCount() const { return static_cast<int>(attributes.size()); }

private:
    // Attribute indexes by the length of their names: an open looks up
    // millions of names, and only one or two share a length.
    std::vector<std::vector<int>> by_length_;
    // The callers pass the same few literals over and over.
    mutable NameMemo<6> remembered_;
    int Search(std::string_view attribute) const;
};
