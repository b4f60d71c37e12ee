/*
 * Reads EXPRESS by recursive descent with one token of lookahead, filling one ExpressSchema per
 * SCHEMA block. ParseSchema hands entities and types to their own methods, which meet in
 * ParseDomain for types and in TextUntil for expressions, kept as text and not evaluated.
 * Constants, functions, rules, inverse attributes and names from other schemas are passed over and
 * noted through Skip. The first error is final: Fail records it and replaces the current token
 * with End, Shift stops reading, and the methods above run out without an exception.
 */
#include "import/ExpressParser.h"

#include "symbols/Normal.h"
#include "symbols/Simple.h"

#include <cctype>

namespace {

using Token = ExpressLexer::Token;
using Kind = ExpressLexer::Kind;
using Expression = ExpressSchema::SubtypeExpression;

// A run of whitespace becomes one blank, with none at either end: the blank is written only when
// another character follows, so "  a   b " gives "a b".
std::string Folded(std::string_view text)
{
    std::string folded;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = !folded.empty();
            continue;
        }
        if (blank)
            folded += ' ';
        blank = false;
        folded += c;
    }
    return folded;
}

// A word or sign as the error messages show it.
std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

} // namespace

std::string ExpressParser::Error::Message() const
{
    return "строка " + std::to_string(line) + ", столбец " + std::to_string(column) + ": ожидалось " +
           expected + ", а встретилось " + found;
}

// The parse methods expect token_ to hold the next token not yet consumed, so the first one is
// loaded here.
ExpressParser::ExpressParser(std::string_view text) : lexer_(text)
{
    Shift();
}

// The loop body runs at least once, so an empty text is an error about a missing SCHEMA, not a
// result without schemas. After an error the last schema in the list is incomplete; look at the
// error first.
ExpressParser::Result ExpressParser::Parse(std::string_view text)
{
    ExpressParser parser(text);
    Result result;
    do {
        ExpressSchema schema;
        parser.ParseSchema(schema);
        result.schemas.push_back(std::move(schema));
    } while (!parser.Failed() && parser.token_.kind != Kind::End);
    result.error = parser.error_;
    return result;
}

// Reads nothing after an error, which keeps the End token that Fail put in place.
void ExpressParser::Shift()
{
    if (Failed())
        return;
    token_ = lexer_.Next();
}

// Call it while token_ is still the offending token, since the position and the found text come
// from it. Later calls are ignored, so a consequence of the first error cannot replace it.
void ExpressParser::Fail(const std::string &expected)
{
    if (Failed())
        return;
    Error error;
    error.line = token_.line;
    error.column = token_.column;
    error.expected = expected;
    if (token_.kind == Kind::End)
        error.found = "конец файла";
    else if (token_.kind == Kind::Bad && (token_.text == "(*" || token_.text == "'" || token_.text == "\""))
        error.found = "незакрытое " + Quoted(token_.text);
    else
        error.found = Quoted(token_.text);
    error_ = error;
    token_ = Token{}; // every loop ends at the end of the input
}

bool ExpressParser::IsWord(std::string_view word) const
{
    return token_.kind == Kind::Word && ExpressLexer::SameName(token_.text, word);
}

bool ExpressParser::IsAnyWord(std::initializer_list<std::string_view> words) const
{
    for (std::string_view word : words)
        if (IsWord(word))
            return true;
    return false;
}

// A list of attributes has no closing mark; it ends where one of these reserved words stands in
// place of a name.
bool ExpressParser::AtSectionEnd() const
{
    return IsAnyWord({"DERIVE", "INVERSE", "UNIQUE", "WHERE", "END_ENTITY"});
}

bool ExpressParser::IsSign(std::string_view sign) const
{
    return token_.kind == Kind::Sign && token_.text == sign;
}

// Leaves the token alone when it does not match. After an error the token is End, so this returns
// false and optional parts are passed by.
bool ExpressParser::AcceptWord(std::string_view word)
{
    if (!IsWord(word))
        return false;
    Shift();
    return true;
}

bool ExpressParser::AcceptSign(std::string_view sign)
{
    if (!IsSign(sign))
        return false;
    Shift();
    return true;
}

// The result may be ignored: after a failure the calls that follow match nothing, and the first
// message stays.
bool ExpressParser::ExpectWord(std::string_view word)
{
    if (AcceptWord(word))
        return true;
    Fail(std::string(word));
    return false;
}

bool ExpressParser::ExpectSign(std::string_view sign)
{
    if (AcceptSign(sign))
        return true;
    Fail(Quoted(sign));
    return false;
}

// Takes any word, keywords included, so a caller that has to refuse a keyword tests for it
// beforehand. Returns an empty string on failure.
std::string ExpressParser::Identifier(const std::string &what)
{
    if (token_.kind != Kind::Word) {
        Fail(what);
        return {};
    }
    std::string name(token_.text);
    Shift();
    return name;
}

// At least one name is required: "()" fails at the closing bracket.
std::vector<std::string> ExpressParser::NameList()
{
    std::vector<std::string> names;
    if (!ExpectSign("("))
        return names;
    do
        names.push_back(Identifier("имя"));
    while (!Failed() && AcceptSign(","));
    ExpectSign(")");
    return names;
}

// Collects tokens up to a stop sign outside brackets and leaves that sign for the caller to take.
// The stops are tested before the depth changes, so a closing bracket can be a stop: reading
// "f(n)]" up to "]", the ")" takes the depth from 1 back to 0 and the result is "f(n)". Signs
// within a quoted string do not count, as the string is one token. On failure the result is empty,
// and the first stop is named as what was expected.
std::string ExpressParser::TextUntil(std::initializer_list<std::string_view> stops)
{
    // Rebuilt from the words and signs, one blank where the source had
    // blanks or comments: a "--" comment kept inside would swallow the rest.
    std::string text;
    std::size_t end = token_.offset;
    int depth = 0;
    while (!Failed()) {
        if (token_.kind == Kind::End) {
            Fail(Quoted(*stops.begin()));
            break;
        }
        if (token_.kind == Kind::Bad) {
            Fail("выражение");
            break;
        }
        if (depth == 0)
            for (std::string_view stop : stops)
                if (IsSign(stop))
                    return text;
        if (IsSign(";")) {
            // No expression holds a ';': what it should have ended with is missing.
            Fail(Quoted(*stops.begin()));
            break;
        }
        if (IsSign("(") || IsSign("[") || IsSign("{"))
            ++depth;
        else if (IsSign(")") || IsSign("]") || IsSign("}"))
            --depth;
        // A bracket that was not opened here closes the construct around the expression, so the
        // stop is missing: the low bound in "[5]" fails at "]" with ":" expected.
        if (depth < 0) {
            Fail(Quoted(*stops.begin()));
            break;
        }
        // An offset beyond the end of the last token means there was a gap in the source: "N+1"
        // stays as it is, and "N  +  1" becomes "N + 1".
        if (!text.empty() && token_.offset > end)
            text += ' ';
        text += token_.text;
        end = token_.offset + token_.text.size();
        Shift();
    }
    return {};
}

// Here the ';' is itself the stop, so TextUntil returns before its own check that refuses one.
// Within brackets a ';' still fails.
void ExpressParser::SkipStatement()
{
    TextUntil({";"});
    ExpectSign(";");
}

// end_word must begin with "END_", since the opener is whatever follows its first four characters.
// The caller has already consumed the opener, hence the starting depth of 1. Only this keyword is
// counted: a FUNCTION inside a FUNCTION goes through the depths 1, 2, 1, 0. The same words in
// strings or comments do not count, as the lexer gives no Word token for them.
void ExpressParser::SkipBlock(std::string_view end_word)
{
    const std::string opener(end_word.substr(4));
    int depth = 1;
    while (!Failed()) {
        if (token_.kind == Kind::End || token_.kind == Kind::Bad) {
            Fail(std::string(end_word));
            return;
        }
        if (IsWord(opener)) {
            ++depth;
        } else if (IsWord(end_word) && --depth == 0) {
            Shift();
            ExpectSign(";");
            return;
        }
        Shift();
    }
}

// Notes something the schema will not hold. This is not an error, and parsing goes on.
void ExpressParser::Skip(ExpressSchema &schema, int line, std::string what)
{
    schema.skipped.push_back({line, std::move(what)});
}

void ExpressParser::ParseSchema(ExpressSchema &schema)
{
    if (!ExpectWord("SCHEMA"))
        return;
    schema.name = Identifier("имя схемы");
    if (token_.kind == Kind::String)
        Shift(); // the schema's version identifier
    ExpectSign(";");
    while (!Failed() && !IsWord("END_SCHEMA")) {
        // Saved now because the note is written after the declaration has been consumed, when
        // token_ is already beyond it.
        const int line = token_.line;
        if (IsWord("ENTITY")) {
            ParseEntity(schema);
        } else if (IsWord("TYPE")) {
            ParseType(schema);
        } else if (IsWord("USE") || IsWord("REFERENCE")) {
            const std::string word = ExpressLexer::Upper(token_.text);
            Shift();
            ExpectWord("FROM");
            const std::string from = Identifier("имя схемы");
            // Takes the list of names along if there is one; in "USE FROM a;" it is at the ';' at
            // once.
            SkipStatement();
            Skip(schema, line, word + " FROM " + from + ": имена из другой схемы");
        } else if (IsWord("CONSTANT")) {
            Shift();
            SkipBlock("END_CONSTANT");
            Skip(schema, line, "CONSTANT: константы");
        } else if (IsAnyWord({"FUNCTION", "PROCEDURE", "RULE", "SUBTYPE_CONSTRAINT"})) {
            const std::string word = ExpressLexer::Upper(token_.text);
            Shift();
            const std::string name = Identifier("имя");
            SkipBlock("END_" + word);
            Skip(schema, line, word + " " + name);
        } else {
            // Also reached at the end of the text when END_SCHEMA is missing; failing is what ends
            // the loop then.
            Fail("ENTITY, TYPE, FUNCTION, RULE или END_SCHEMA");
        }
    }
    ExpectWord("END_SCHEMA");
    ExpectSign(";");
}

// The sections are read in a fixed order: explicit attributes, DERIVE, INVERSE, then UNIQUE and
// WHERE in SkipRules. One out of turn is left standing and fails at the check for END_ENTITY. The
// entity is appended even after a failure, so it may be partial when there is an error.
void ExpressParser::ParseEntity(ExpressSchema &schema)
{
    ExpressSchema::Entity entity;
    entity.line = token_.line;
    Shift();
    entity.name = Identifier("имя сущности");
    ParseEntityHeader(entity);
    ExpectSign(";");
    ParseAttributes(schema, entity, false);
    if (AcceptWord("DERIVE"))
        ParseAttributes(schema, entity, true);
    if (IsWord("INVERSE")) {
        Shift();
        while (!Failed() && token_.kind == Kind::Word && !AtSectionEnd()) {
            const int line = token_.line;
            bool redeclared = false;
            const std::string name = AttributeName(redeclared);
            SkipStatement();
            Skip(schema, line, "INVERSE " + entity.name + "." + name + ": обратный атрибут");
        }
    }
    SkipRules(schema, entity.name, "END_ENTITY");
    ExpectWord("END_ENTITY");
    ExpectSign(";");
    schema.entities.push_back(std::move(entity));
}

// Reads the clauses in whatever order they come and leaves the ';' to the caller. A branch that
// reaches the bottom of the loop has consumed "SUPERTYPE OF" and shares the reading of the
// expression there; the others continue or return before it.
void ExpressParser::ParseEntityHeader(ExpressSchema::Entity &entity)
{
    while (!Failed() && !IsSign(";")) {
        if (AcceptWord("ABSTRACT")) {
            entity.abstract = true;
            // ABSTRACT alone, or ABSTRACT SUPERTYPE without OF, is complete as it stands and sets
            // only the flag.
            if (!AcceptWord("SUPERTYPE"))
                continue;
            if (!AcceptWord("OF"))
                continue;
        } else if (AcceptWord("SUPERTYPE")) {
            if (!ExpectWord("OF"))
                return;
        } else if (AcceptWord("SUBTYPE")) {
            if (!ExpectWord("OF"))
                return;
            for (std::string &name : NameList())
                entity.subtype_of.push_back(std::move(name));
            continue;
        } else {
            Fail("ABSTRACT, SUPERTYPE, SUBTYPE или «;»");
            return;
        }
        // SUPERTYPE OF ( expression )
        if (!ExpectSign("("))
            return;
        entity.supertype_of = ParseSupertypeExpression();
        entity.has_supertype_expression = true;
        ExpectSign(")");
    }
}

// The three levels give the precedence: ANDOR binds weaker than AND, and AND weaker than a term.
// "a ANDOR b AND c" becomes an Andor of a and an And of b and c. A single operand is returned as
// it is, with no node around it.
Expression ExpressParser::ParseSupertypeExpression()
{
    Expression first = ParseSupertypeFactor();
    if (!IsWord("ANDOR"))
        return first;
    Expression andor;
    andor.op = Expression::Op::Andor;
    andor.operands.push_back(std::move(first));
    while (!Failed() && AcceptWord("ANDOR"))
        andor.operands.push_back(ParseSupertypeFactor());
    return andor;
}

// A chain stays flat: "a AND b AND c" is one And with three operands.
Expression ExpressParser::ParseSupertypeFactor()
{
    Expression first = ParseSupertypeTerm();
    if (!IsWord("AND"))
        return first;
    Expression conjunction;
    conjunction.op = Expression::Op::And;
    conjunction.operands.push_back(std::move(first));
    while (!Failed() && AcceptWord("AND"))
        conjunction.operands.push_back(ParseSupertypeTerm());
    return conjunction;
}

// Goes back to the top level for the operands of ONEOF and for brackets, so both can nest.
// Brackets only steer the grouping and leave no node of their own.
Expression ExpressParser::ParseSupertypeTerm()
{
    Expression term;
    if (AcceptWord("ONEOF")) {
        term.op = Expression::Op::Oneof;
        if (!ExpectSign("("))
            return term;
        do
            term.operands.push_back(ParseSupertypeExpression());
        while (!Failed() && AcceptSign(","));
        ExpectSign(")");
        return term;
    }
    if (AcceptSign("(")) {
        term = ParseSupertypeExpression();
        ExpectSign(")");
        return term;
    }
    // Identifier would take these words for a subtype's name, so they are refused first: "a AND
    // AND b" fails at the second AND.
    if (IsAnyWord({"AND", "ANDOR"})) {
        Fail("имя подтипа, ONEOF или «(»");
        return term;
    }
    term.name = Identifier("имя подтипа, ONEOF или «(»");
    return term;
}

std::string ExpressParser::AttributeName(bool &redeclared)
{
    redeclared = false;
    if (!IsWord("SELF"))
        return Identifier("имя атрибута");
    Shift();
    redeclared = true;
    ExpectSign("\\");
    std::string name = Identifier("имя супертипа");
    ExpectSign(".");
    name = "SELF\\" + name + "." + Identifier("имя атрибута");
    if (AcceptWord("RENAMED"))
        name += " RENAMED " + Identifier("новое имя атрибута");
    return name;
}

// "a, b : REAL;" gives two attributes, each with its own name and line and a copy of the one
// domain. With derived set, as for a DERIVE section, the ":=" is required and OPTIONAL is not
// accepted.
void ExpressParser::ParseAttributes(ExpressSchema &schema, ExpressSchema::Entity &entity, bool derived)
{
    (void)schema;
    while (!Failed() && token_.kind == Kind::Word && !AtSectionEnd()) {
        std::vector<ExpressSchema::Attribute> group;
        do {
            ExpressSchema::Attribute attribute;
            attribute.line = token_.line;
            attribute.name = AttributeName(attribute.redeclared);
            group.push_back(std::move(attribute));
        } while (!Failed() && AcceptSign(","));
        ExpectSign(":");
        const bool optional = !derived && AcceptWord("OPTIONAL");
        ExpressSchema::Domain domain;
        ParseDomain(domain);
        // The editor's own export writes a derived attribute among the
        // explicit ones, as "name: type := expression;".
        std::string expression;
        const bool has_expression = derived || IsSign(":=");
        if (has_expression) {
            ExpectSign(":=");
            expression = TextUntil({";"});
        }
        ExpectSign(";");
        for (ExpressSchema::Attribute &attribute : group) {
            attribute.optional = optional;
            attribute.domain = domain;
            attribute.derived = has_expression;
            attribute.expression = expression;
            entity.attributes.push_back(std::move(attribute));
        }
    }
}

// Serves entities and types alike. UNIQUE is read before WHERE and ends where WHERE begins. A rule
// is noted by its label, the text before the first colon: "wr1: SELF > 0" leaves "wr1". Without a
// colon the whole text is the label.
void ExpressParser::SkipRules(ExpressSchema &schema, const std::string &owner, std::string_view end_word)
{
    for (std::string_view section : {"UNIQUE", "WHERE"}) {
        if (!AcceptWord(section))
            continue;
        while (!Failed() && !IsWord(end_word) && !(section == "UNIQUE" && IsWord("WHERE"))) {
            // Names the missing end word as expected; TextUntil would ask for a ';' here.
            if (token_.kind == Kind::End) {
                Fail(std::string(end_word));
                return;
            }
            const int line = token_.line;
            const std::string text = TextUntil({";"});
            ExpectSign(";");
            const std::size_t colon = text.find(':');
            const std::string label = colon != std::string::npos ? text.substr(0, colon) : text;
            Skip(schema, line, std::string(section) + " " + owner + "." + Folded(label) + ": правило");
        }
    }
}

// SELECT and ENUMERATION, with the words that may stand before them, go to ParseConstructed; any
// other type is read just like the domain of an attribute.
void ExpressParser::ParseType(ExpressSchema &schema)
{
    ExpressSchema::Type type;
    type.line = token_.line;
    Shift();
    type.name = Identifier("имя типа");
    ExpectSign("=");
    if (IsAnyWord({"EXTENSIBLE", "GENERIC_ENTITY", "SELECT", "ENUMERATION"}))
        ParseConstructed(schema, type);
    else
        ParseDomain(type.underlying);
    ExpectSign(";");
    SkipRules(schema, type.name, "END_TYPE");
    ExpectWord("END_TYPE");
    ExpectSign(";");
    schema.types.push_back(std::move(type));
}

// The list may be absent, after SELECT as after ENUMERATION, and then items is not filled. Names
// after BASED_ON and WITH go into items too. The extension words are gathered in one note, such as
// "EXTENSIBLE типа colour".
void ExpressParser::ParseConstructed(ExpressSchema &schema, ExpressSchema::Type &type)
{
    const int line = token_.line;
    std::string extras;
    while (IsAnyWord({"EXTENSIBLE", "GENERIC_ENTITY"})) {
        extras += ExpressLexer::Upper(token_.text) + " ";
        Shift();
    }
    if (AcceptWord("SELECT")) {
        type.kind = ExpressSchema::Type::Kind::Select;
        if (IsSign("("))
            type.items = NameList();
    } else if (ExpectWord("ENUMERATION")) {
        type.kind = ExpressSchema::Type::Kind::Enumeration;
        if (AcceptWord("OF"))
            type.items = NameList();
    }
    if (AcceptWord("BASED_ON")) {
        extras += "BASED_ON " + Identifier("имя типа") + " ";
        if (AcceptWord("WITH"))
            type.items = NameList();
    }
    if (!extras.empty())
        Skip(schema, line, extras + "типа " + type.name);
}

// Without brackets the bounds are 0 and ?, meaning no upper limit. They are kept as text because
// they can be expressions: "[1:N+1]" gives "1" and "N+1".
void ExpressParser::ParseBounds(ExpressSchema::Aggregate &level)
{
    level.low = "0";
    level.high = "?";
    if (!AcceptSign("["))
        return;
    level.low = TextUntil({":"});
    ExpectSign(":");
    level.high = TextUntil({"]"});
    ExpectSign("]");
}

// Takes the aggregate levels from the outside in, then the one type at the core. "LIST [1:3] OF
// SET OF REAL" gives a LIST level with 1 and 3, a SET level with 0 and ?, and the simple type
// REAL.
void ExpressParser::ParseDomain(ExpressSchema::Domain &domain)
{
    // These two tables run in parallel: a word and its code share the same index.
    static constexpr std::string_view aggregates[] = {"ARRAY", "BAG", "LIST", "SET"};
    static constexpr int codes[] = {AGGR_ARRAY, AGGR_BAG, AGGR_LIST, AGGR_SET};
    while (!Failed()) {
        int kind = -1;
        for (int i = 0; i < 4; ++i)
            if (IsWord(aggregates[i]))
                kind = codes[i];
        if (kind < 0)
            break;
        Shift();
        ExpressSchema::Aggregate level;
        level.kind = kind;
        ParseBounds(level);
        ExpectWord("OF");
        // OPTIONAL has to be tried before UNIQUE, the order in which "ARRAY [1:3] OF OPTIONAL
        // UNIQUE x" has them.
        if (kind == AGGR_ARRAY)
            level.optional = AcceptWord("OPTIONAL");
        if (kind == AGGR_ARRAY || kind == AGGR_LIST)
            level.unique = AcceptWord("UNIQUE");
        domain.levels.push_back(std::move(level));
    }
    if (Failed())
        return;
    // Indexed by the simple type code, so the words must stand in the order of the codes, which
    // have to start at 0 and have no gaps.
    static constexpr std::string_view simple_words[] = {"BINARY", "BOOLEAN", "LOGICAL", "STRING",
                                                        "NUMBER", "INTEGER", "REAL"};
    for (int code = SIMPLE_BINARY; code <= SIMPLE_REAL; ++code) {
        if (!IsWord(simple_words[code]))
            continue;
        Shift();
        domain.simple = code;
        const bool sized = code == SIMPLE_BINARY || code == SIMPLE_STRING || code == SIMPLE_REAL;
        // After the other simple types a "(" is left in place, and the caller fails on it when it
        // looks for its own sign.
        if (sized && AcceptSign("(")) {
            domain.width = TextUntil({")"});
            ExpectSign(")");
        }
        if ((code == SIMPLE_BINARY || code == SIMPLE_STRING) && AcceptWord("FIXED"))
            domain.fixed = true;
        return;
    }
    // Without this check Identifier would accept these keywords as the name of a declared type.
    if (IsAnyWord({"SELECT", "ENUMERATION", "OPTIONAL", "OF", "GENERIC", "AGGREGATE"})) {
        Fail("тип атрибута");
        return;
    }
    domain.name = Identifier("тип атрибута");
}
