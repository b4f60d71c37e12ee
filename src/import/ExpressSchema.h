#pragma once

#include <string>
#include <vector>

// One schema of an EXPRESS text as far as a diagram can show it, with the
// declarations it cannot show listed where they stood.
class ExpressSchema
{
public:
    // One level of an aggregate: ARRAY, BAG, LIST or SET (the AGGR_ codes),
    // its bounds as written ("?" for none) and its element flags.
    struct Aggregate
    {
        int kind = 0;
        std::string low;
        std::string high;
        bool optional = false;
        bool unique = false;
    };

    // The domain of an attribute or the underlying type of a defined type:
    // the aggregate levels from the outside in, then a simple type (its
    // SIMPLE_ code) or the name of a declaration.
    struct Domain
    {
        std::vector<Aggregate> levels;
        int simple = -1;
        std::string name;
        std::string width; // STRING, BINARY width or REAL precision, as written
        bool fixed = false;
    };

    struct Attribute
    {
        std::string name;
        Domain domain;
        bool optional = false;
        bool derived = false;
        std::string expression; // DERIVE: the text after :=
        bool redeclared = false;
        int line = 0;
    };

    // A supertype expression: a name, or ONEOF, AND, ANDOR over operands.
    struct SubtypeExpression
    {
        enum class Op
        {
            Name,
            Oneof,
            And,
            Andor,
        };
        Op op = Op::Name;
        std::string name;
        std::vector<SubtypeExpression> operands;
    };

    struct Entity
    {
        std::string name;
        bool abstract = false;
        bool has_supertype_expression = false;
        SubtypeExpression supertype_of;
        std::vector<std::string> subtype_of;
        std::vector<Attribute> attributes; // explicit then derived, in declaration order
        int line = 0;
    };

    struct Type
    {
        enum class Kind
        {
            Defined,
            Select,
            Enumeration,
        };
        std::string name;
        Kind kind = Kind::Defined;
        Domain underlying;
        std::vector<std::string> items; // select alternatives or enumeration items
        int line = 0;
    };

    // A declaration or a part of one that the diagram cannot hold.
    struct Skipped
    {
        int line = 0;
        std::string what;
    };

    const Entity *FindEntity(const std::string &name) const;
    const Type *FindType(const std::string &name) const;

    std::string name;
    std::vector<Entity> entities;
    std::vector<Type> types;
    std::vector<Skipped> skipped;
};
