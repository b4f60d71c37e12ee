/*
 * Answers lookups of entities and TYPE declarations by name from hash tables that hold positions
 * in the dictionary's lists. BuildIndex fills the tables and has to run again after a list
 * changes; until it has run, no name is found. FindEntity asks the memo first, and only a miss
 * there goes on to the hash tables through Search.
 */
#include "store/ExpressDictionary.h"

#include <array>
#include <cstdint>

// Folds only a to z; other bytes pass unchanged. Writing into out lets a loop reuse one buffer.
void ExpressDictionary::Upper(std::string_view name, std::string &out)
{
    out.assign(name);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

const ExpressEntity *ExpressDictionary::FindEntity(std::string_view name) const
{
    const int index = remembered_.Find(
        name, [this](int at) -> std::string_view { return entities[static_cast<std::size_t>(at)].name; },
        [this](std::string_view text) {
            const ExpressEntity *entity = Search(text);
            return entity ? static_cast<int>(entity - entities.data()) : -1;
        });
    return index >= 0 ? &entities[static_cast<std::size_t>(index)] : nullptr;
}

const ExpressEntity *ExpressDictionary::Search(std::string_view name) const
{
    // The program spells names as the schema does, exchange files in upper
    // case: try the name as it is before folding it.
    if (auto it = schema_index_.find(name); it != schema_index_.end())
        return &entities[static_cast<std::size_t>(it->second)];
    if (auto it = entity_index_.find(name); it != entity_index_.end())
        return &entities[static_cast<std::size_t>(it->second)];
    std::array<char, 64> buffer;
    // A name of exactly 64 characters still fits the buffer; only longer ones pay for a string.
    if (name.size() > buffer.size()) {
        std::string upper;
        Upper(name, upper);
        auto it = entity_index_.find(upper);
        return it == entity_index_.end() ? nullptr : &entities[static_cast<std::size_t>(it->second)];
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        buffer[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    auto it = entity_index_.find(std::string_view(buffer.data(), name.size()));
    return it == entity_index_.end() ? nullptr : &entities[static_cast<std::size_t>(it->second)];
}

int ExpressDictionary::FindDefinedType(std::string_view name) const
{
    std::string upper;
    Upper(name, upper);
    auto it = defined_index_.find(upper);
    return it == defined_index_.end() ? -1 : it->second;
}

void ExpressDictionary::BuildIndex()
{
    entity_index_.clear();
    schema_index_.clear();
    // A remembered index is used on entities before the spelling is compared, so one left from a
    // longer list could reach past the end.
    remembered_.Forget();
    defined_index_.clear();
    std::string upper;
    for (ExpressEntity &entity : entities) {
        Upper(entity.name, upper);
        // The stored index must equal the entity's position, since Search subscripts entities with
        // it. emplace keeps the first of two equal names.
        entity_index_.emplace(upper, entity.index);
        schema_index_.emplace(entity.name, entity.index);
        entity.BuildAttributeIndex();
    }
    for (std::size_t t = 0; t < types.size(); ++t)
        if (types[t].defined >= 0) {
            Upper(defined_names[static_cast<std::size_t>(types[t].defined)], upper);
            defined_index_.emplace(upper, static_cast<int>(t));
        }
}
