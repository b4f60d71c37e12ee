#pragma once

#include "store/StoreError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ExpressDictionary;
struct ExpressType;

// Reads the part of EXPRESS (ISO 10303-11) that dictionaries use: one SCHEMA
// of ENTITY declarations (ABSTRACT, SUPERTYPE OF (ONEOF ...), SUBTYPE OF,
// explicit attributes, OPTIONAL) and simple TYPE declarations; LIST, SET, BAG
// and ARRAY with bounds; INTEGER, REAL, NUMBER, BOOLEAN, LOGICAL, STRING and
// BINARY; references to entities; (* *) and -- comments. Anything else is
// refused with its line and a reason.
class ExpressReader
{
public:
    bool Read(std::string_view text, ExpressDictionary &dictionary, StoreError &error);

private:
    enum class TokenKind
    {
        word,
        integer,
        symbol,
        end,
    };
    struct Token
    {
        TokenKind kind = TokenKind::end;
        std::string_view text;
        int line = 1;
        int column = 1;
    };
    // An attribute type as written, before the names in it are resolved.
    struct TypeText
    {
        std::string name; // simple type keyword or a name; empty for an aggregate
        int aggregate = -1;
        std::int64_t lower = 0;
        std::int64_t upper = -1;
        bool optional_elements = false;
        int element = -1; // index in type_texts_
        int line = 0;
        int column = 0;
    };
    struct AttributeText
    {
        std::string name;
        int type = -1; // index in type_texts_
        bool optional = false;
        int line = 0;
        int column = 0;
    };
    struct EntityText
    {
        std::string name;
        bool abstract = false;
        std::vector<std::string> oneof;
        std::vector<std::string> supertypes;
        std::vector<AttributeText> attributes;
        int line = 0;
        int column = 0;
    };
    struct DefinedText
    {
        std::string name;
        int type = -1;
        int line = 0;
        int column = 0;
    };

    bool Next();
    bool SkipComment();
    bool Fail(const Token &at, const std::string &reason);
    bool IsWord(std::string_view keyword) const;
    bool Expect(std::string_view symbol);
    bool ExpectWord(std::string_view keyword);
    bool Name(std::string &out, std::string_view what);
    bool Bound(std::int64_t &out, bool allow_open);

    bool Schema();
    bool Entity();
    bool Supertype(EntityText &entity);
    bool Attribute(EntityText &entity);
    bool Defined();
    bool Type(int &out);
    bool NameList(std::vector<std::string> &out);

    bool Build(ExpressDictionary &dictionary);
    bool Resolve(ExpressDictionary &dictionary, int text_index, int &out, int depth);
    bool Flatten(ExpressDictionary &dictionary);

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
    Token token_;
    int type_depth_ = 0;
    StoreError *error_ = nullptr;

    std::string schema_name_;
    std::vector<TypeText> type_texts_;
    std::vector<EntityText> entity_texts_;
    std::vector<DefinedText> defined_texts_;
    std::unordered_map<std::string, int> defined_index_; // upper-case name -> defined_texts_ index
};
