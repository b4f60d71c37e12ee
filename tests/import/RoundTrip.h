/*
 * Turns a parsed schema into a set of uniform text lines, so that two schemas can be compared
 * whatever the order of their declarations. Small local functions normalise bounds and domains to
 * what a diagram can show. One pass then writes the entities with their groups and attributes, and
 * a second writes the types. Supertypes, attribute domains and select items that name something
 * the schema does not declare are left out.
 */
#pragma once

#include "import/ExpressLexer.h"
#include "import/ExpressSchema.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

// A schema as lines of text, each one thing a diagram holds (entities with
// their supertypes and ONEOF groups, attributes with their domains'
// outermost level, types with their items), so that two schemas compare
// as sets. Names in capitals: EXPRESS does not tell them apart by case.
inline std::set<std::string> HeldByDiagram(const ExpressSchema &schema, bool abstract_needs_clause)
{
    std::set<std::string> held;
    const auto declared = [&](const std::string &name) {
        return schema.FindEntity(name) != nullptr || schema.FindType(name) != nullptr;
    };
    // A bound that is not a number is drawn as 0 (low) or none (high).
    const auto bound = [](const std::string &text, const char *otherwise) {
        // Empty text, a question mark and an expression such as n + 1 all take the fallback, while
        // 007 becomes 7 by way of the number.
        return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit)
                   ? std::to_string(std::stoi(text))
                   : std::string(otherwise);
    };
    // Inner levels are dropped: a list [1:?] of sets of person gives the list's letter, then [1:?]
    // OF PERSON.
    const auto domain = [&](const ExpressSchema::Domain &d) -> std::string {
        std::string text;
        if (!d.levels.empty()) {
            const ExpressSchema::Aggregate &outer = d.levels.front();
            text += std::string(1, CNormal::aggr_letters[outer.kind]) + "[" + bound(outer.low, "0") + ":" +
                    bound(outer.high, "?") + "]" + (outer.optional ? " OPTIONAL" : "") +
                    (outer.unique ? " UNIQUE" : "") + " OF ";
        }
        // A negative simple means that the domain is given by name.
        return text + (d.simple >= 0 ? CSimple::Keyword(d.simple) : ExpressLexer::Upper(d.name));
    };
    for (const ExpressSchema::Entity &entity : schema.entities) {
        const std::string name = ExpressLexer::Upper(entity.name);
        std::vector<std::string> supertypes;
        for (const std::string &supertype : entity.subtype_of)
            if (schema.FindEntity(supertype))
                supertypes.push_back(ExpressLexer::Upper(supertype));
        std::string line = "ENTITY " + name + " SUBTYPE OF";
        for (const std::string &supertype : supertypes)
            line += " " + supertype;
        held.insert(line);
        int subtypes = 0;
        std::vector<std::set<std::string>> oneofs;
        // Counts how often the schema's entities name this one as supertype; the ABSTRACT rule
        // further down needs the number.
        for (const ExpressSchema::Entity &other : schema.entities)
            for (const std::string &supertype : other.subtype_of)
                subtypes += ExpressLexer::SameName(supertype, entity.name);
        // Subtypes already placed in a group. Each joins only the first group that takes it, so
        // the order of the walk affects the result.
        std::set<std::string> in_tree;
        std::vector<const ExpressSchema::SubtypeExpression *> stack{&entity.supertype_of};
        // The stack starts with the root even if the entity has no expression, so the flag is what
        // keeps the loop from running then.
        while (entity.has_supertype_expression && !stack.empty()) {
            const ExpressSchema::SubtypeExpression *e = stack.back();
            stack.pop_back();
            if (e->op == ExpressSchema::SubtypeExpression::Op::Oneof) {
                std::set<std::string> members;
                for (const ExpressSchema::SubtypeExpression &operand : e->operands) {
                    // Only a plain name can be a member. A nested expression gives null here and
                    // is looked at when the walk reaches it.
                    const ExpressSchema::Entity *sub =
                        operand.op == ExpressSchema::SubtypeExpression::Op::Name
                            ? schema.FindEntity(operand.name)
                            : nullptr;
                    // A name counts only if that entity in turn lists this one as its supertype
                    // and is not in an earlier group.
                    if (sub &&
                        std::any_of(
                            sub->subtype_of.begin(), sub->subtype_of.end(),
                            [&](const std::string &s) { return ExpressLexer::SameName(s, entity.name); }) &&
                        !in_tree.count(ExpressLexer::Upper(operand.name)))
                        members.insert(ExpressLexer::Upper(operand.name));
                }
                // A choice needs two different members; ONEOF (a, A) shrinks to one in the set and
                // is dropped. Its member is not marked as placed, so a later group may still take
                // it.
                if (members.size() >= 2) {
                    in_tree.insert(members.begin(), members.end());
                    std::string group = "ONEOF " + name;
                    for (const std::string &member : members)
                        group += " " + member;
                    held.insert(group);
                }
            }
            // Pushed in reverse so that operands are popped from left to right.
            for (auto it = e->operands.rbegin(); it != e->operands.rend(); ++it)
                stack.push_back(&*it);
        }
        // The diagram's export writes ABSTRACT only with a SUPERTYPE clause.
        const bool clause = subtypes >= 2 || !in_tree.empty();
        // When a clause is needed, an abstract entity with a single subtype and no group gets no
        // ABSTRACT line.
        if (entity.abstract && (clause || !abstract_needs_clause))
            held.insert("ABSTRACT " + name);
        int position = 0;
        for (const ExpressSchema::Attribute &attribute : entity.attributes) {
            // Skipped attributes use up no position: if the second of three has an undeclared
            // domain, the third is written with position 1.
            if (attribute.domain.simple < 0 && !declared(attribute.domain.name))
                continue;
            held.insert("ATTRIBUTE " + name + " " + std::to_string(position++) + " " + attribute.name + ": " +
                        (attribute.optional ? "OPTIONAL " : "") + domain(attribute.domain) +
                        (attribute.derived ? " := " + attribute.expression : ""));
        }
    }
    for (const ExpressSchema::Type &type : schema.types) {
        const std::string name = ExpressLexer::Upper(type.name);
        if (type.kind == ExpressSchema::Type::Kind::Defined) {
            // A type whose underlying name is not declared is still held, but without its domain.
            if (type.underlying.simple >= 0 || declared(type.underlying.name))
                held.insert("TYPE " + name + " = " + domain(type.underlying));
            else
                held.insert("TYPE " + name);
            continue;
        }
        std::string line =
            (type.kind == ExpressSchema::Type::Kind::Select ? "SELECT " : "ENUMERATION ") + name;
        std::vector<std::string> items;
        // Enumeration items are values of their own and need no declaration, unlike the items of a
        // select.
        for (const std::string &item : type.items)
            if (type.kind == ExpressSchema::Type::Kind::Enumeration || declared(item))
                items.push_back(ExpressLexer::Upper(item));
        // Sorted so that the order of the items makes no difference to the comparison.
        std::sort(items.begin(), items.end());
        for (const std::string &item : items)
            line += " " + item;
        held.insert(line);
    }
    return held;
}
