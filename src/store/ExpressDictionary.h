#pragma once

#include "store/ExpressEntity.h"
#include "store/ExpressType.h"
#include "store/NameMemo.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A schema read by ExpressReader: the entity types a population may hold and
// the named TYPE declarations. Names are looked up without regard to case.
class ExpressDictionary
{
public:
    std::string schema_name;
    std::vector<ExpressEntity> entities;
    std::vector<ExpressType> types;
    std::vector<std::string> defined_names; // TYPE declarations, by ExpressType::defined

    // Remembers where it found a name last: not for use from two threads.
    const ExpressEntity *FindEntity(std::string_view name) const;
    int FindDefinedType(std::string_view name) const; // type index or -1

    // Fills the lookup tables; called once the lists above are complete.
    void BuildIndex();

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static void Upper(std::string_view name, std::string &out);
    const ExpressEntity *Search(std::string_view name) const;

    // A save creates millions of instances by the same few literal type names.
    mutable NameMemo<5> remembered_;

    std::unordered_map<std::string, int, Hash, std::equal_to<>> entity_index_;  // upper-case name
    std::unordered_map<std::string, int, Hash, std::equal_to<>> schema_index_;  // as the schema spells it
    std::unordered_map<std::string, int, Hash, std::equal_to<>> defined_index_; // upper-case name -> type
};
