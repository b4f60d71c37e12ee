/*
 * Turns the text of an EXPRESS schema into a dictionary in two stages. Schema and the methods
 * below it walk the text by recursive descent with one current token, token_, and collect
 * declarations that still refer to each other by name. Build then turns the names into indexes,
 * checks them, and has Flatten copy inherited attributes down to the subtypes. Since names are
 * resolved only after the text has ended, declarations may come in any order. A step that fails
 * stores position and reason through Fail and returns false, which its callers pass up at once.
 */
#include "store/ExpressReader.h"

#include "store/ExpressDictionary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_set>

namespace {

// Also limits how far Resolve follows TYPE names, which is how a circle of them is noticed.
constexpr int max_type_depth = 32; // LIST OF LIST OF ...: more is surely an error
constexpr std::int64_t max_bound = 0x7fffffff;
constexpr std::size_t max_entities = 65535; // the reader keeps entity indexes in 16 bits

// The position of a word in this list is cast to ExpressAggregate, so the order must match that
// enum.
constexpr std::string_view aggregate_words[] = {"LIST", "SET", "BAG", "ARRAY"};

struct SimpleWord
{
    std::string_view word;
    ExpressBase base;
};
// Resolve tries these before entity and TYPE names, so a declaration with such a name cannot take
// over the word.
constexpr SimpleWord simple_words[] = {
    {"INTEGER", ExpressBase::integer}, {"REAL", ExpressBase::real},       {"NUMBER", ExpressBase::number},
    {"BOOLEAN", ExpressBase::boolean}, {"LOGICAL", ExpressBase::logical}, {"STRING", ExpressBase::string},
    {"BINARY", ExpressBase::binary},
};

// Declarations and clauses of EXPRESS that dictionaries do not use.
constexpr std::string_view refused_words[] = {
    "FUNCTION", "PROCEDURE", "RULE",  "CONSTANT", "USE",         "REFERENCE", "SUBTYPE_CONSTRAINT", "DERIVE",
    "INVERSE",  "UNIQUE",    "WHERE", "SELECT",   "ENUMERATION", "GENERIC",   "AGGREGATE",
};

bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values other than EOF, hence the casts to
               // unsigned char.
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Upper(std::string_view name)
{
    std::string out(name);
    for (char &c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

} // namespace

// Builds into a local dictionary and hands it over only on success, so a failure leaves the
// caller's dictionary as it was, while error is reset either way. Starting from a fresh reader
// lets one object read several schemas. The text must stay alive during the call, because tokens
// are views into it.
bool ExpressReader::Read(std::string_view text, ExpressDictionary &dictionary, StoreError &error)
{
    *this = ExpressReader();
    text_ = text;
    error_ = &error;
    error = StoreError{};
    ExpressDictionary result;
    if (!Next() || !Schema() || !Build(result))
        return false;
    dictionary = std::move(result);
    return true;
}

// Returns false in every case, so a caller can report and leave in one statement. Only the
// position of the token is used, which is why later checks pass an end token made from a saved
// line and column.
bool ExpressReader::Fail(const Token &at, const std::string &reason)
{
    error_->line = at.line;
    error_->column = at.column;
    error_->reason = reason;
    return false;
}

bool ExpressReader::SkipComment()
{
    // (* ... *) may nest; -- runs to the end of the line.
    if (text_.compare(pos_, 2, "--") == 0) {
        // The newline itself is left for Next, which counts the lines.
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
        return true;
    }
    // Remembered so that an unclosed comment is reported where it opens and not at the end of the
    // text.
    Token start{TokenKind::end, {}, line_, static_cast<int>(pos_ - line_start_) + 1};
    // In (* a (* b *) c *) the depth goes 1, 2, 1, 0, and only the last closer ends the comment.
    int depth = 0;
    while (pos_ < text_.size()) {
        if (text_.compare(pos_, 2, "(*") == 0) {
            ++depth;
            pos_ += 2;
        } else if (text_.compare(pos_, 2, "*)") == 0) {
            pos_ += 2;
            if (--depth == 0)
                return true;
        } else {
            // A comment can span lines, so they are counted here as well; otherwise the positions
            // of later errors would be wrong.
            if (text_[pos_] == '\n') {
                ++line_;
                line_start_ = pos_ + 1;
            }
            ++pos_;
        }
    }
    return Fail(start, "комментарий не закрыт");
}

// Whitespace and comments are skipped in a loop because they can alternate any number of times. At
// the end of the text this succeeds with an end token, and whether that is an error is left to the
// grammar methods.
bool ExpressReader::Next()
{
    for (;;) {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n') {
                ++line_;
                line_start_ = pos_ + 1;
            }
            ++pos_;
        }
        // compare accepts a pos_ equal to the size of the text and clips the two characters there,
        // so no bounds test is needed.
        if (text_.compare(pos_, 2, "--") != 0 && text_.compare(pos_, 2, "(*") != 0)
            break;
        if (!SkipComment())
            return false;
    }
    // The position is taken before the token is read; columns count bytes and start at 1.
    token_ = Token{TokenKind::end, {}, line_, static_cast<int>(pos_ - line_start_) + 1};
    if (pos_ >= text_.size())
        return true;
    const std::size_t start = pos_;
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    // A word must begin with a letter, and digits and underscores can only follow. The text 12ab
    // therefore gives the integer 12 and then the word ab.
    if (std::isalpha(c)) {
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        token_.kind = TokenKind::word;
    } else if (std::isdigit(c)) {
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        token_.kind = TokenKind::integer;
    } else if (std::string_view(";:()[],?=").find(static_cast<char>(c)) != std::string_view::npos) {
        ++pos_;
        token_.kind = TokenKind::symbol;
    } else {
        // One byte of a multibyte character is not readable alone, so anything outside printable
        // ASCII is shown in hex: the byte 0xD0 appears as \xD0.
        std::string shown = c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : "\\x" + [c] {
            const char digits[] = "0123456789ABCDEF";
            return std::string{digits[c >> 4], digits[c & 15]};
        }();
        return Fail(token_, "недопустимый символ " + Quoted(shown));
    }
    // A view into the source, not a copy; Name copies what has to be kept.
    token_.text = text_.substr(start, pos_ - start);
    return true;
}

// The tokenizer knows no keywords: a word becomes one only where the grammar asks for it.
bool ExpressReader::IsWord(std::string_view keyword) const
{
    return token_.kind == TokenKind::word && SameWord(token_.text, keyword);
}

// Steps past the symbol after checking it, so on success token_ is already the next one.
// ExpectWord and Name work the same way.
bool ExpressReader::Expect(std::string_view symbol)
{
    if (token_.kind != TokenKind::symbol || token_.text != symbol) {
        const std::string found = token_.kind == TokenKind::end ? "конец текста" : Quoted(token_.text);
        return Fail(token_, "ожидалось " + Quoted(symbol) + ", а найдено " + found);
    }
    return Next();
}

bool ExpressReader::ExpectWord(std::string_view keyword)
{
    if (!IsWord(keyword)) {
        const std::string found = token_.kind == TokenKind::end ? "конец текста" : Quoted(token_.text);
        return Fail(token_, "ожидалось " + Quoted(keyword) + ", а найдено " + found);
    }
    return Next();
}

// The argument what goes into the message as the thing expected. A keyword passes as a name, since
// any word token will do.
bool ExpressReader::Name(std::string &out, std::string_view what)
{
    if (token_.kind != TokenKind::word) {
        const std::string found = token_.kind == TokenKind::end ? "конец текста" : Quoted(token_.text);
        return Fail(token_, "ожидалось " + std::string(what) + ", а найдено " + found);
    }
    out = std::string(token_.text);
    return Next();
}

// Only END_SCHEMA leads out of the loop, so a text that ends earlier is reported as an unexpected
// end.
bool ExpressReader::Schema()
{
    if (!ExpectWord("SCHEMA") || !Name(schema_name_, "имя схемы") || !Expect(";"))
        return false;
    for (;;) {
        if (IsWord("ENTITY")) {
            if (!Entity())
                return false;
        } else if (IsWord("TYPE")) {
            if (!Defined())
                return false;
        } else if (IsWord("END_SCHEMA")) {
            if (!Next() || !Expect(";"))
                return false;
            break;
        } else if (token_.kind == TokenKind::word) {
            return Fail(token_, Quoted(token_.text) + " не поддерживается в словаре");
        } else {
            const std::string found = token_.kind == TokenKind::end ? "конец текста" : Quoted(token_.text);
            return Fail(token_, "ожидалось ENTITY, TYPE или END_SCHEMA, а найдено " + found);
        }
    }
    // Comments and blank space may still follow the last semicolon, because Next has skipped them
    // by now.
    if (token_.kind != TokenKind::end)
        return Fail(token_, "текст после END_SCHEMA");
    return true;
}

// At least one name is required and a comma must be followed by another, so both () and (a,) fail.
bool ExpressReader::NameList(std::vector<std::string> &out)
{
    if (!Expect("("))
        return false;
    for (;;) {
        std::string name;
        if (!Name(name, "имя сущности"))
            return false;
        out.push_back(std::move(name));
        if (token_.kind == TokenKind::symbol && token_.text == ",") {
            if (!Next())
                return false;
            continue;
        }
        return Expect(")");
    }
}

// Reads SUPERTYPE OF (ONEOF (a, b)), starting with token_ on SUPERTYPE. The names are only
// collected; Build checks later that each of them is declared a subtype of this entity.
bool ExpressReader::Supertype(EntityText &entity)
{
    if (!ExpectWord("SUPERTYPE"))
        return false;
    if (!IsWord("OF")) {
        if (!entity.abstract)
            return Fail(token_, "после SUPERTYPE ожидалось OF");
        return true; // ABSTRACT SUPERTYPE without a list
    }
    if (!Next() || !Expect("("))
        return false;
    if (!IsWord("ONEOF"))
        return Fail(token_, "в SUPERTYPE OF поддерживается только ONEOF");
    if (!Next() || !NameList(entity.oneof))
        return false;
    // NameList has taken the inner closing parenthesis; this is the outer one.
    return Expect(")");
}

bool ExpressReader::Entity()
{
    EntityText entity;
    // The place of the ENTITY keyword is kept for the errors that Build and Flatten can find only
    // later.
    entity.line = token_.line;
    entity.column = token_.column;
    if (!Next() || !Name(entity.name, "имя сущности"))
        return false;
    if (IsWord("ABSTRACT")) {
        entity.abstract = true;
        if (!Next())
            return false;
        if (!IsWord("SUPERTYPE"))
            return Fail(token_, "после ABSTRACT ожидалось SUPERTYPE");
    }
    // The order is fixed as ABSTRACT, SUPERTYPE, SUBTYPE, semicolon; a SUPERTYPE written after
    // SUBTYPE fails at the semicolon.
    if (IsWord("SUPERTYPE") && !Supertype(entity))
        return false;
    if (IsWord("SUBTYPE")) {
        if (!Next() || !ExpectWord("OF") || !NameList(entity.supertypes))
            return false;
    }
    if (!Expect(";"))
        return false;
    while (!IsWord("END_ENTITY")) {
        if (token_.kind != TokenKind::word) {
            const std::string found = token_.kind == TokenKind::end ? "конец текста" : Quoted(token_.text);
            return Fail(token_, "ожидался атрибут или END_ENTITY, а найдено " + found);
        }
        // An attribute is a name followed by ":" or ","; that is how `unique`
        // and `abstract` stay usable as attribute names.
        const std::size_t save_pos = pos_;
        // The line counters are saved along with the position because the next token can stand on
        // a later line.
        const int save_line = line_;
        const std::size_t save_line_start = line_start_;
        const Token word = token_;
        if (!Next())
            return false;
        const bool attribute = token_.kind == TokenKind::symbol && (token_.text == ":" || token_.text == ",");
        pos_ = save_pos;
        line_ = save_line;
        line_start_ = save_line_start;
        token_ = word;
        // token_ is back on the first word, so a message points at it and Attribute can read it
        // again.
        if (!attribute) {
            for (std::string_view refused : refused_words)
                if (IsWord(refused))
                    return Fail(token_,
                                "раздел " + Quoted(Upper(token_.text)) + " не поддерживается в словаре");
            return Fail(token_, "после имени атрибута ожидалось «:»");
        }
        if (!Attribute(entity))
            return false;
    }
    if (!Next() || !Expect(";"))
        return false;
    // Build creates the entities in this same order, so a position in entity_texts_ is also an
    // entity index.
    entity_texts_.push_back(std::move(entity));
    return true;
}

// In "a, b : INTEGER;" the type comes after the names, so they are gathered first and then all
// receive the same type index and OPTIONAL mark.
bool ExpressReader::Attribute(EntityText &entity)
{
    std::vector<AttributeText> names;
    for (;;) {
        AttributeText attribute;
        attribute.line = token_.line;
        attribute.column = token_.column;
        if (!Name(attribute.name, "имя атрибута"))
            return false;
        names.push_back(std::move(attribute));
        if (token_.kind == TokenKind::symbol && token_.text == ",") {
            if (!Next())
                return false;
            continue;
        }
        break;
    }
    if (!Expect(":"))
        return false;
    bool optional = false;
    if (IsWord("OPTIONAL")) {
        optional = true;
        if (!Next())
            return false;
    }
    int type = -1;
    if (!Type(type) || !Expect(";"))
        return false;
    for (AttributeText &attribute : names) {
        attribute.type = type;
        attribute.optional = optional;
        entity.attributes.push_back(std::move(attribute));
    }
    return true;
}

// Keeps the index of a type text and not a resolved type, because the right side may name
// something declared further down.
bool ExpressReader::Defined()
{
    DefinedText defined;
    defined.line = token_.line;
    defined.column = token_.column;
    if (!Next() || !Name(defined.name, "имя типа") || !Expect("="))
        return false;
    if (IsWord("SELECT") || IsWord("ENUMERATION"))
        return Fail(token_, "тип " + Quoted(Upper(token_.text)) + " не поддерживается в словаре");
    if (!Type(defined.type) || !Expect(";"))
        return false;
    if (IsWord("WHERE"))
        return Fail(token_, "раздел «WHERE» не поддерживается в словаре");
    if (!ExpectWord("END_TYPE") || !Expect(";"))
        return false;
    defined_texts_.push_back(std::move(defined));
    return true;
}

// An open bound is returned as -1, which no written bound can equal because the tokenizer takes no
// signs. Type allows it only for the upper bound of an aggregate other than ARRAY.
bool ExpressReader::Bound(std::int64_t &out, bool allow_open)
{
    if (token_.kind == TokenKind::symbol && token_.text == "?") {
        if (!allow_open)
            return Fail(token_, "здесь граница «?» недопустима");
        out = -1;
        return Next();
    }
    if (token_.kind != TokenKind::integer)
        return Fail(token_, "ожидалась граница (целое число или «?»)");
    std::int64_t value = 0;
    const auto [end, status] =
        std::from_chars(token_.text.data(), token_.text.data() + token_.text.size(), value);
    // from_chars reports digits that overflow 64 bits and max_bound stops the rest: 2147483647
    // passes, 2147483648 does not.
    if (status != std::errc() || end != token_.text.data() + token_.text.size() || value > max_bound)
        return Fail(token_, "граница слишком велика");
    out = value;
    return Next();
}

// Appends the type found at token_ to type_texts_ and gives its index in out. An element goes in
// before the aggregate around it: starting from an empty list, LIST OF SET OF REAL puts REAL at 0,
// SET at 1 and LIST at 2.
bool ExpressReader::Type(int &out)
{
    if (token_.kind != TokenKind::word)
        return Fail(token_, "ожидался тип");
    TypeText type;
    type.line = token_.line;
    type.column = token_.column;
    for (std::size_t a = 0; a < std::size(aggregate_words); ++a)
        if (IsWord(aggregate_words[a]))
            type.aggregate = static_cast<int>(a);
    if (type.aggregate < 0) {
        for (std::string_view refused : refused_words)
            if (IsWord(refused))
                return Fail(token_, "тип " + Quoted(Upper(token_.text)) + " не поддерживается в словаре");
        type.name = std::string(token_.text);
        if (!Next())
            return false;
        // Gives STRING(20) a message of its own; otherwise it would be reported as a missing
        // semicolon.
        if (token_.kind == TokenKind::symbol && token_.text == "(")
            return Fail(token_, "ширина и точность простых типов не поддерживаются в словаре");
        type_texts_.push_back(std::move(type));
        out = static_cast<int>(type_texts_.size()) - 1;
        return true;
    }
    const bool array = type.aggregate == static_cast<int>(ExpressAggregate::array);
    if (!Next())
        return false;
    if (token_.kind == TokenKind::symbol && token_.text == "[") {
        // Kept for the message below, since token_ is past the bracket once both bounds are known.
        const Token open = token_;
        if (!Next() || !Bound(type.lower, false) || !Expect(":") || !Bound(type.upper, !array) ||
            !Expect("]"))
            return false;
        // An open upper bound is -1 and is not compared, so [2:?] is accepted while [2:1] is
        // refused.
        if (type.upper >= 0 && type.upper < type.lower)
            return Fail(open, "верхняя граница меньше нижней");
    } else if (array) {
        return Fail(token_, "у ARRAY должны быть границы");
    }
    if (!ExpectWord("OF"))
        return false;
    // Only ARRAY takes OPTIONAL here; after another aggregate the word would be read as the name
    // of a type.
    if (array && IsWord("OPTIONAL")) {
        type.optional_elements = true;
        if (!Next())
            return false;
    }
    // UNIQUE is accepted and dropped, so the dictionary does not tell such an aggregate from a
    // plain one.
    if (IsWord("UNIQUE") && !Next())
        return false;
    // Limits the recursion below: 32 aggregates may nest and one more fails. A failure leaves the
    // count raised, which does not matter because Read begins with a fresh reader.
    if (++type_depth_ > max_type_depth)
        return Fail(token_, "слишком глубоко вложенные агрегаты");
    if (!Type(type.element))
        return false;
    --type_depth_;
    type_texts_.push_back(std::move(type));
    out = static_cast<int>(type_texts_.size()) - 1;
    return true;
}

// Turns a type text into an entry of dictionary.types and gives its index in out. An element or
// underlying type is resolved first and so has a lower index. A text resolved twice gets new
// entries each time, so equal types can occur repeatedly in the list.
bool ExpressReader::Resolve(ExpressDictionary &dictionary, int text_index, int &out, int depth)
{
    const TypeText &text = type_texts_[static_cast<std::size_t>(text_index)];
    const Token at{TokenKind::end, {}, text.line, text.column};
    // Depth grows with each aggregate entered and each TYPE name followed. TYPE a = b together
    // with TYPE b = a would go round without end, and fails here when depth reaches 33.
    if (depth > max_type_depth)
        return Fail(at, "определения типов ссылаются друг на друга по кругу");
    ExpressType type;
    if (text.aggregate >= 0) {
        int element = -1;
        if (!Resolve(dictionary, text.element, element, depth + 1))
            return false;
        type.base = ExpressBase::aggregate;
        type.aggregate = static_cast<ExpressAggregate>(text.aggregate);
        type.element = element;
        type.lower = text.lower;
        type.upper = text.upper;
        type.optional_elements = text.optional_elements;
    } else {
        const auto simple =
            std::find_if(std::begin(simple_words), std::end(simple_words),
                         [&](const SimpleWord &word) { return SameWord(word.word, text.name); });
        if (simple != std::end(simple_words)) {
            type.base = simple->base;
        } else if (const ExpressEntity *entity = dictionary.FindEntity(text.name)) {
            type.base = ExpressBase::entity;
            type.entity = entity->index;
        } else {
            const auto defined = defined_index_.find(Upper(text.name));
            if (defined == defined_index_.end())
                return Fail(at, "неизвестный тип " + Quoted(text.name));
            // A name of a TYPE stands for its underlying type, marked with it.
            int underlying = -1;
            if (!Resolve(dictionary, defined_texts_[static_cast<std::size_t>(defined->second)].type,
                         underlying, depth + 1))
                return false;
            // A copy, so the underlying entry keeps its own mark. With TYPE a = REAL and TYPE b =
            // a, a use of b adds three entries: plain REAL, one marked a and one marked b, and out
            // is the last.
            type = dictionary.types[static_cast<std::size_t>(underlying)];
            type.defined = defined->second;
        }
    }
    dictionary.types.push_back(type);
    out = static_cast<int>(dictionary.types.size()) - 1;
    return true;
}

// The order of the passes matters: entity names, TYPE names, the types behind them, supertypes,
// subtypes, ONEOF lists, and attributes last in Flatten. A pass relies on what the earlier ones
// have filled in, and registering all names first is what permits forward references.
bool ExpressReader::Build(ExpressDictionary &dictionary)
{
    dictionary.schema_name = schema_name_;
    std::unordered_set<std::string> entity_names;
    for (const EntityText &text : entity_texts_) {
        const Token at{TokenKind::end, {}, text.line, text.column};
        // Tested before the addition, so the largest index handed out is 65534.
        if (dictionary.entities.size() >= max_entities)
            return Fail(at, "слишком много сущностей в словаре");
        ExpressEntity entity;
        entity.name = text.name;
        entity.upper_name = Upper(text.name);
        // The set holds upper-case names, so two that differ only in case count as the same.
        if (!entity_names.insert(entity.upper_name).second)
            return Fail(at, "сущность " + Quoted(text.name) + " объявлена дважды");
        entity.index = static_cast<int>(dictionary.entities.size());
        entity.abstract = text.abstract;
        dictionary.entities.push_back(std::move(entity));
    }
    // FindEntity needs its tables from here on. The entities have no attributes yet, so the lookup
    // by length stays empty and Flatten searches the growing lists by a plain scan.
    dictionary.BuildIndex();
    for (std::size_t d = 0; d < defined_texts_.size(); ++d) {
        const DefinedText &text = defined_texts_[d];
        const Token at{TokenKind::end, {}, text.line, text.column};
        // Entities and TYPE declarations share one set of names, so a clash between the two kinds
        // is refused as well.
        const bool twice = !defined_index_.emplace(Upper(text.name), static_cast<int>(d)).second;
        if (twice || dictionary.FindEntity(text.name))
            return Fail(at, "имя " + Quoted(text.name) + " объявлено дважды");
        dictionary.defined_names.push_back(text.name);
    }
    for (std::size_t d = 0; d < defined_texts_.size(); ++d) {
        int type = -1;
        if (!Resolve(dictionary, defined_texts_[d].type, type, 0))
            return false;
        // If the declaration names another TYPE, the entry arrives with that one's mark, which is
        // replaced here. Resolve has just made the entry, so no other type or attribute refers to
        // it yet.
        dictionary.types[static_cast<std::size_t>(type)].defined = static_cast<int>(d);
    }
    for (std::size_t e = 0; e < entity_texts_.size(); ++e) {
        const EntityText &text = entity_texts_[e];
        ExpressEntity &entity = dictionary.entities[e];
        for (const std::string &name : text.supertypes) {
            const ExpressEntity *super = dictionary.FindEntity(name);
            if (!super)
                return Fail(Token{TokenKind::end, {}, text.line, text.column},
                            "неизвестная супертипная сущность " + Quoted(name));
            // A supertype named twice counts once; otherwise this entity would be listed twice
            // among its subtypes.
            if (std::find(entity.supertypes.begin(), entity.supertypes.end(), super->index) ==
                entity.supertypes.end())
                entity.supertypes.push_back(super->index);
        }
    }
    for (ExpressEntity &entity : dictionary.entities)
        for (int super : entity.supertypes)
            dictionary.entities[static_cast<std::size_t>(super)].subtypes.push_back(entity.index);
    for (std::size_t e = 0; e < entity_texts_.size(); ++e) {
        const EntityText &text = entity_texts_[e];
        for (const std::string &name : text.oneof) {
            const ExpressEntity *sub = dictionary.FindEntity(name);
            const auto &supers = sub ? sub->supertypes : std::vector<int>{};
            // supertypes holds direct supertypes only, so a subtype of a subtype is refused in a
            // ONEOF list.
            if (!sub || std::find(supers.begin(), supers.end(), static_cast<int>(e)) == supers.end())
                return Fail(Token{TokenKind::end, {}, text.line, text.column},
                            Quoted(name) + " не объявлена подтипом " + Quoted(text.name));
        }
    }
    return Flatten(dictionary);
}

// Each pass takes the entities whose supertypes are all done. If b is a subtype of a but declared
// before it, the first pass skips b and finishes a, and the second finishes b.
bool ExpressReader::Flatten(ExpressDictionary &dictionary)
{
    // Entities are flattened supertypes first; a cycle of SUBTYPE OF leaves
    // some entity that never becomes ready.
    const std::size_t count = dictionary.entities.size();
    std::vector<bool> done(count, false);
    std::size_t finished = 0;
    while (finished < count) {
        bool progress = false;
        for (std::size_t e = 0; e < count; ++e) {
            ExpressEntity &entity = dictionary.entities[e];
            if (done[e] || !std::all_of(entity.supertypes.begin(), entity.supertypes.end(),
                                        [&](int super) { return done[static_cast<std::size_t>(super)]; }))
                continue;
            // The table of a parent is complete by now, so merging the direct parents covers all
            // ancestors.
            entity.kind_of.assign(count, false);
            entity.kind_of[e] = true;
            for (int super : entity.supertypes) {
                const ExpressEntity &parent = dictionary.entities[static_cast<std::size_t>(super)];
                for (std::size_t k = 0; k < count; ++k)
                    if (parent.kind_of[k])
                        entity.kind_of[k] = true;
                for (const ExpressAttribute &attribute : parent.attributes) {
                    // Through a diamond the same declaration arrives twice.
                    const int present = entity.FindAttribute(attribute.name);
                    // The entity that declares an attribute identifies it. The same declarer means
                    // a repeat, which is skipped; a different one means that one name would stand
                    // for two attributes.
                    if (present < 0) {
                        entity.attributes.push_back(attribute);
                    } else if (entity.attributes[static_cast<std::size_t>(present)].declared_by !=
                               attribute.declared_by) {
                        const EntityText &text = entity_texts_[e];
                        return Fail(Token{TokenKind::end, {}, text.line, text.column},
                                    "атрибут " + Quoted(attribute.name) + " наследуется " +
                                        Quoted(entity.name) + " от двух супертипов");
                    }
                }
            }
            for (const AttributeText &text : entity_texts_[e].attributes) {
                const Token at{TokenKind::end, {}, text.line, text.column};
                // The list already holds the inherited attributes, so repeating the name of one of
                // those is refused too.
                if (entity.FindAttribute(text.name) >= 0)
                    return Fail(at, "атрибут " + Quoted(text.name) + " у " + Quoted(entity.name) +
                                        " объявлен дважды");
                ExpressAttribute attribute;
                attribute.name = text.name;
                attribute.optional = text.optional;
                attribute.declared_by = static_cast<int>(e);
                // Resolved once, at the declaring entity; subtypes copy the attribute with its
                // type index and share the entry.
                if (!Resolve(dictionary, text.type, attribute.type, 0))
                    return false;
                entity.attributes.push_back(std::move(attribute));
            }
            done[e] = true;
            ++finished;
            progress = true;
        }
        // The next pass would meet the same state, so without this exit the loop would not end.
        if (!progress) {
            const auto e =
                static_cast<std::size_t>(std::find(done.begin(), done.end(), false) - done.begin());
            return Fail(Token{TokenKind::end, {}, entity_texts_[e].line, entity_texts_[e].column},
                        "сущность " + Quoted(dictionary.entities[e].name) +
                            " оказывается своим же супертипом");
        }
    }
    // Attributes and types are complete only now, so this second call fills the attribute lookups
    // and the table of TYPE names.
    dictionary.BuildIndex();
    return true;
}
