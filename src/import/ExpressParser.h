#pragma once

#include "import/ExpressLexer.h"
#include "import/ExpressSchema.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the schemas of an EXPRESS text (ISO 10303-11) as published schemas
// write it. Functions, procedures, rules, constants and subtype constraints
// are read over, and so are INVERSE, UNIQUE and WHERE; the schema lists
// each with its line. The first syntax error stops the reading.
class ExpressParser
{
public:
    struct Error
    {
        int line = 0;
        int column = 0;
        std::string expected;
        std::string found;
        // "строка L, столбец C: ожидалось ..., а встретилось ..."
        std::string Message() const;
    };

    struct Result
    {
        std::vector<ExpressSchema> schemas;
        std::optional<Error> error; // set: the schemas are incomplete and must not be used
    };

    static Result Parse(std::string_view text);

private:
    explicit ExpressParser(std::string_view text);

    void Shift();
    bool Failed() const { return error_.has_value(); }
    void Fail(const std::string &expected);
    bool IsWord(std::string_view word) const;
    bool IsAnyWord(std::initializer_list<std::string_view> words) const;
    bool IsSign(std::string_view sign) const;
    // The words that end an attribute section of an entity.
    bool AtSectionEnd() const;
    bool AcceptWord(std::string_view word);
    bool AcceptSign(std::string_view sign);
    bool ExpectWord(std::string_view word);
    bool ExpectSign(std::string_view sign);
    std::string Identifier(const std::string &what);
    std::vector<std::string> NameList();
    // The text up to one of the stop signs outside brackets, blanks folded.
    std::string TextUntil(std::initializer_list<std::string_view> stops);
    // Reads up to the next ';' outside brackets and past it.
    void SkipStatement();
    // Reads over a declaration up to its END_ word and the ';' after it;
    // nested declarations of the same kind close first.
    void SkipBlock(std::string_view end_word);
    void Skip(ExpressSchema &schema, int line, std::string what);

    void ParseSchema(ExpressSchema &schema);
    void ParseEntity(ExpressSchema &schema);
    void ParseEntityHeader(ExpressSchema::Entity &entity);
    ExpressSchema::SubtypeExpression ParseSupertypeExpression();
    ExpressSchema::SubtypeExpression ParseSupertypeFactor();
    ExpressSchema::SubtypeExpression ParseSupertypeTerm();
    // One attribute name, or a redeclared SELF\supertype.name [RENAMED new].
    std::string AttributeName(bool &redeclared);
    void ParseAttributes(ExpressSchema &schema, ExpressSchema::Entity &entity, bool derived);
    void ParseType(ExpressSchema &schema);
    void ParseConstructed(ExpressSchema &schema, ExpressSchema::Type &type);
    void ParseDomain(ExpressSchema::Domain &domain);
    void ParseBounds(ExpressSchema::Aggregate &level);
    void SkipRules(ExpressSchema &schema, const std::string &owner, std::string_view end_word);

    ExpressLexer lexer_;
    ExpressLexer::Token token_;
    std::optional<Error> error_;
};
