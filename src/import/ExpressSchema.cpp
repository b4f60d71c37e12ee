/*
 * Finds a schema's entities and types by name; the pointers lead into its vectors, so growing
 * those makes them dangle, and nullptr means no match.
 */
#include "import/ExpressSchema.h"

#include "import/ExpressLexer.h"

const ExpressSchema::Entity *ExpressSchema::FindEntity(const std::string &wanted) const
{
    for (const Entity &entity : entities)
        if (ExpressLexer::SameName(entity.name, wanted))
            return &entity;
    return nullptr;
}

const ExpressSchema::Type *ExpressSchema::FindType(const std::string &wanted) const
{
    for (const Type &type : types)
        if (ExpressLexer::SameName(type.name, wanted))
            return &type;
    return nullptr;
}
