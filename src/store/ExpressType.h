#pragma once

#include <cstdint>
#include <string>

// What an attribute of the dictionary accepts.
enum class ExpressBase : std::uint8_t
{
    integer,
    real,
    number,
    boolean,
    logical,
    string,
    binary,
    entity,    // a reference to an instance of `entity` or of one of its subtypes
    aggregate, // LIST, SET, BAG or ARRAY of `element`
};

enum class ExpressAggregate : std::uint8_t
{
    list,
    set,
    bag,
    array,
};

// One type of the dictionary. Types refer to each other by their index in
// ExpressDictionary::types, so nested aggregates need no pointers.
struct ExpressType
{
    ExpressBase base = ExpressBase::integer;
    ExpressAggregate aggregate = ExpressAggregate::list;
    int element = -1; // aggregates: type index of the elements
    int entity = -1;  // references: entity index
    // Aggregates: size bounds of LIST, SET and BAG, index bounds of ARRAY;
    // upper -1 stands for "?".
    std::int64_t lower = 0;
    std::int64_t upper = -1;
    bool optional_elements = false; // ARRAY OF OPTIONAL: elements may be unset
    int defined = -1;               // index of the TYPE declaration this type is, -1 for none

    // Size limits of the aggregate's value (ARRAY: its index range).
    std::int64_t MinSize() const { return aggregate == ExpressAggregate::array ? upper - lower + 1 : lower; }
    std::int64_t MaxSize() const { return aggregate == ExpressAggregate::array ? upper - lower + 1 : upper; }
};
