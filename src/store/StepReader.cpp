/*
 * Parses the text of an ISO 10303-21 file into a Population in one pass, then links its instances.
 * Read takes the header, the DATA sections and the end mark in that order; DataSection tries
 * QuickInstance on the raw bytes and hands what that refuses to Instance, which works on lexer
 * tokens. Both append to the population's shared slots, elements and text, so an instance that
 * fails is undone by cutting these back. References stay pending as file numbers until Resolve
 * turns them into population indexes. A syntax error refuses the whole text, while a misfit with
 * the dictionary leaves out the instance and is recorded by Skip.
 */
#include "store/StepReader.h"

#include "store/ExpressDictionary.h"
#include "store/Population.h"
#include "store/StepString.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace {

constexpr int max_depth = 64; // nesting of lists and typed values
// Stands in Resolve's tables for an instance that was defined but left out. It cannot meet a real
// entry, which is an index plus one: the text is shorter than this many bytes and an instance
// takes several of them.
constexpr std::uint32_t left_out_marker = std::numeric_limits<std::uint32_t>::max();
// Offsets and counts of slots, list elements and text must fit 32 bits, since Population::Span
// puts an offset and a count together in one 64-bit word. Each place that grows these stores
// checks against this.
constexpr std::size_t max_offset = std::numeric_limits<std::uint32_t>::max();

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// Names a token for an error message. A string is given without its content and the default case
// is cut at 40 bytes, so a long token cannot flood the message. The lexer strips the dots of an
// enumeration and the quotes of a binary, so they are put back here.
std::string Found(const StepToken &token)
{
    switch (token.kind) {
    case StepTokenKind::end:
        return "конец файла";
    case StepTokenKind::string:
        return "строка";
    case StepTokenKind::open:
        return Quoted("(");
    case StepTokenKind::close:
        return Quoted(")");
    case StepTokenKind::comma:
        return Quoted(",");
    case StepTokenKind::semicolon:
        return Quoted(";");
    case StepTokenKind::equals:
        return Quoted("=");
    case StepTokenKind::dollar:
        return Quoted("$");
    case StepTokenKind::star:
        return Quoted("*");
    case StepTokenKind::enumeration:
        return Quoted("." + std::string(token.text) + ".");
    case StepTokenKind::binary:
        return Quoted("\"" + std::string(token.text) + "\"");
    default:
        return Quoted(token.text.substr(0, 40));
    }
}

// Plain comparisons instead of the <cctype> calls: the answer does not depend on the locale, and a
// negative char is no problem.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsWordChar(char c)
{
    return IsWordStart(c) || IsDigit(c);
}

// Compares without regard to case, folding a to z only; bytes beyond ASCII must match exactly.
// Section names, the schema name and the letters T, F and U go through it, so "data" opens a
// section just as "DATA" does.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The type as the "expected" part of a Mismatch message: EXPRESS words for the simple types, a
// description for references and lists.
const char *TypeWord(const ExpressType &type)
{
    switch (type.base) {
    case ExpressBase::integer:
        return "INTEGER";
    case ExpressBase::real:
        return "REAL";
    case ExpressBase::number:
        return "NUMBER";
    case ExpressBase::boolean:
        return "BOOLEAN";
    case ExpressBase::logical:
        return "LOGICAL";
    case ExpressBase::string:
        return "STRING";
    case ExpressBase::binary:
        return "BINARY";
    case ExpressBase::entity:
        return "ссылка на экземпляр";
    case ExpressBase::aggregate:
        return "список";
    }
    return "";
}

} // namespace

// Both list readers refuse a depth of max_depth or more, so levels 0 to 63 are the ones a list can
// use.
StepReader::StepReader(const ExpressDictionary &dictionary, Population &population, StoreProgress progress)
    : dictionary_(dictionary), population_(population), progress_(std::move(progress))
{
    // Sized once: ReadList holds references into its level while deeper
    // levels are in use.
    lists_.resize(max_depth + 1);
}

// Records the position and reason of an error and returns false, so a caller can return its result
// directly. The byte offset becomes a line and column here, when an error needs it, and not for
// every token.
bool StepReader::Fail(const StepToken &at, const std::string &reason)
{
    StepLexer::LineAndColumn(text_, at.offset, error_->line, error_->column);
    error_->reason = reason;
    return false;
}

// Calls the progress callback about once per hundredth of the text: for 5,000,000 bytes the next
// call waits for 50,000 more. The minimum step of 1 keeps the threshold moving for texts under 100
// bytes. When the callback returns false, the error is reset first, so that it carries no
// position, and is marked as stopped.
bool StepReader::Report(std::size_t pos)
{
    if (!progress_ || pos < next_report_)
        return true;
    next_report_ = pos + std::max<std::size_t>(text_.size() / 100, 1);
    if (progress_(static_cast<double>(pos) / static_cast<double>(text_.size()), true))
        return true;
    *error_ = StoreError{};
    error_->reason = "чтение файла прервано";
    error_->stopped = true;
    return false;
}

namespace {

// Calls visit(values, index, owner, entity) for each value of the kind, in
// the order the file held them: the references a read leaves pending, the
// entity their targets must be a kind of, and the instance holding them.
template <class Visit>
void ForEachValue(Population &population, const ExpressDictionary &dictionary, std::uint8_t kind, Visit visit)
{
    constexpr auto list = static_cast<std::uint8_t>(CqelValueKind::list);
    Population::Values &slots = population.Slots();
    Population::Values &elements = population.Elements();
    // Takes itself as a parameter because a lambda cannot name itself. It descends into lists of
    // lists; the recursion is bounded by the depth the readers accepted.
    const auto in_list = [&](const auto &self, std::uint64_t word, const ExpressType &type,
                             std::uint32_t owner) -> void {
        const ExpressType &element = dictionary.types[static_cast<std::size_t>(type.element)];
        const std::size_t offset = Population::SpanOffset(word);
        for (std::size_t i = offset; i < offset + Population::SpanCount(word); ++i) {
            const std::uint8_t found = elements.Kind(i);
            if (found == kind)
                visit(elements, i, owner, element.entity);
            else if (found == list && element.base == ExpressBase::aggregate)
                self(self, elements.Word(i), element, owner);
        }
    };
    for (std::size_t owner = 0; owner < population.Size(); ++owner) {
        const CqelInstance &instance = population.At(owner);
        const std::size_t first = Population::FirstSlot(instance);
        const std::vector<ExpressAttribute> &attributes = instance.GetType().attributes;
        for (std::size_t a = 0; a < attributes.size(); ++a) {
            const ExpressType &type = dictionary.types[static_cast<std::size_t>(attributes[a].type)];
            const std::uint8_t found = slots.Kind(first + a);
            if (found == kind)
                visit(slots, first + a, static_cast<std::uint32_t>(owner), type.entity);
            else if (found == list && type.base == ExpressBase::aggregate)
                in_list(in_list, slots.Word(first + a), type, static_cast<std::uint32_t>(owner));
        }
    }
}

} // namespace

int StepReader::LineOf(std::size_t offset) const
{
    int line = 0;
    int column = 0;
    StepLexer::LineAndColumn(text_, offset, line, column);
    return line;
}

// For an error token the text holds the lexer's reason, not a piece of the file.
bool StepReader::LexerFailed()
{
    return Fail(token_, std::string(token_.text));
}

bool StepReader::Unexpected(const char *what)
{
    return Fail(token_, std::string("ожидалось ") + what + ", а найдено " + Found(token_));
}

bool StepReader::IsKeyword(std::string_view keyword) const
{
    return token_.kind == StepTokenKind::keyword && SameWord(token_.text, keyword);
}

// Counts every instance left out but keeps details for the first max_listed reported. The line
// stays 0 here; Read fills it in from the offset once all entries are known.
void StepReader::Skip(std::size_t offset, std::uint32_t id, std::string_view type_name, std::string reason)
{
    ++skipped_count_;
    if (listed_.size() < max_listed)
        listed_.push_back(Listed{offset, SkippedInstance{0, id, std::string(type_name), std::move(reason)}});
}

// Marks the instance as not fitting without stopping the parse. The first reason is kept and later
// ones are dropped. Call it before advancing, since the message describes the current token.
void StepReader::Mismatch(Check &check, const char *expected)
{
    if (check.ok) {
        check.ok = false;
        check.reason = std::string("ожидалось ") + expected + ", а найдено " + Found(token_);
    }
}

// Fills the population given to the constructor, which must be empty: offsets_[i] is taken to
// belong to population index i, and Resolve compares file numbers with those indexes. On false,
// error holds the reason and the population may still contain what was read up to then.
bool StepReader::Read(std::string_view text, StoreError &error)
{
    error_ = &error;
    // Offsets into the text are kept in 32 bits, as the file reader allows.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        error.reason = "файл слишком велик";
        return false;
    }
    text_ = text;
    lexer_ = StepLexer(text);
    // Diagram files hold about one attribute value per 7 bytes, one
    // instance per 40 and one byte of text per 16: the values take room for
    // their chunks as they come, the rest grows if a file is denser. What
    // a file leaves unused is never touched, so it costs address space, not
    // memory; trimming it would copy everything.
    population_.Reserve(text.size() / 7, text.size() / 40, text.size() / 16);
    // Kept parallel to the population, one entry per adopted instance, so that Resolve can name
    // the place of an instance in an error or a skip entry.
    offsets_.reserve(text.size() / 40);
    // The first token is tested directly, so a text that the lexer cannot even start on is
    // reported as not being an exchange file instead of with a lexer error.
    lexer_.Next();
    if (token_.kind != StepTokenKind::iso_begin)
        return Fail(token_, "это не файл обмена ISO 10303-21: он должен начинаться с «ISO-10303-21;»");
    if (!Advance() || !Expect(StepTokenKind::semicolon, "«;»") || !Header())
        return false;
    if (!IsKeyword("DATA"))
        return Fail(token_, "ожидался раздел DATA, а найдено " + Found(token_));
    // Several DATA sections may follow each other. Their instances share one numbering, which is
    // why references are resolved after the last section and not at the end of each.
    while (IsKeyword("DATA"))
        if (!DataSection())
            return false;
    // A keyword here begins a section of some other kind. It gets its own message, as the check
    // for the end mark would only say that something else was expected.
    if (token_.kind == StepTokenKind::keyword)
        return Fail(token_, "раздел " + Quoted(token_.text) + " не поддерживается");
    if (!Expect(StepTokenKind::iso_end, "«END-ISO-10303-21»") || !Expect(StepTokenKind::semicolon, "«;»"))
        return false;
    if (token_.kind != StepTokenKind::end)
        return Fail(token_, "текст после END-ISO-10303-21");
    // Has to wait for the end of the text, because a reference may name an instance that is
    // defined later.
    if (!Resolve(error))
        return false;
    // Instances left out while parsing were listed in file order, but Resolve adds its own
    // afterwards, and these can lie anywhere in the text. The line count below needs ascending
    // offsets.
    std::sort(listed_.begin(), listed_.end(),
              [](const Listed &a, const Listed &b) { return a.offset < b.offset; });
    // One pass over the text counts the lines of them all.
    int line = 1;
    std::size_t counted = 0;
    skipped_.reserve(listed_.size());
    for (Listed &listed : listed_) {
        // Counts only the line feeds since the previous entry. With entries at offsets 100 and
        // 400, the second count runs over bytes 100 to 399 and adds to the line already reached.
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                            text.begin() + static_cast<std::ptrdiff_t>(listed.offset), '\n'));
        counted = listed.offset;
        listed.skipped.line = line;
        skipped_.push_back(std::move(listed.skipped));
    }
    return true;
}

// Checks that the text belongs to the dictionary's schema before any instance is read. Other
// header entries are checked for syntax and dropped. One matching name in FILE_SCHEMA is enough,
// even among several.
bool StepReader::Header()
{
    if (!IsKeyword("HEADER"))
        return Fail(token_, "ожидался раздел HEADER, а найдено " + Found(token_));
    if (!Advance() || !Expect(StepTokenKind::semicolon, "«;»"))
        return false;
    StepToken schema_at;
    std::string foreign;
    while (!IsKeyword("ENDSEC")) {
        if (token_.kind != StepTokenKind::keyword)
            return Fail(token_, "ожидалась запись заголовка или ENDSEC, а найдено " + Found(token_));
        const bool schema = IsKeyword("FILE_SCHEMA");
        // Copied before advancing, so that a wrong schema can be reported at the FILE_SCHEMA
        // keyword itself.
        const StepToken at = token_;
        if (!Advance())
            return false;
        if (token_.kind != StepTokenKind::open)
            return Fail(token_, "ожидалось «(», а найдено " + Found(token_));
        if (!schema) {
            if (!SkipParameters(0))
                return false;
        } else {
            // FILE_SCHEMA(('NAME', ...))
            schema_at = at;
            if (!Advance() || !Expect(StepTokenKind::open, "«(» списка схем"))
                return false;
            while (token_.kind == StepTokenKind::string) {
                std::string name;
                if (!ReadString(name))
                    return false;
                // The first name that does not match is remembered for the error message; it
                // matters only if no name matches by the end of the header.
                if (SameWord(name, dictionary_.schema_name))
                    schema_named_ = true;
                else if (foreign.empty())
                    foreign = name;
                if (token_.kind != StepTokenKind::comma)
                    break;
                if (!Advance())
                    return false;
            }
            if (!Expect(StepTokenKind::close, "«)» после имён схем") || !Expect(StepTokenKind::close, "«)»"))
                return false;
        }
        if (!Expect(StepTokenKind::semicolon, "«;»"))
            return false;
    }
    // The place to report when FILE_SCHEMA is absent: the ENDSEC that closed the header without
    // it.
    const StepToken end_at = token_;
    if (!Advance() || !Expect(StepTokenKind::semicolon, "«;»"))
        return false;
    if (schema_named_)
        return true;
    std::string upper = dictionary_.schema_name;
    for (char &c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // schema_at takes nothing but keyword tokens, so a kind of end means the loop never met
    // FILE_SCHEMA.
    if (schema_at.kind == StepTokenKind::end)
        return Fail(end_at, "в заголовке нет FILE_SCHEMA");
    return Fail(schema_at, "файл относится к схеме " + Quoted(foreign) + ", а не к " + Quoted(upper));
}

// Reads from the DATA keyword to past the semicolon after ENDSEC. Runs of plainly written
// instances are taken straight from the buffer; the lexer comes in for an instance QuickInstance
// refuses, a comment between instances, and ENDSEC.
bool StepReader::DataSection()
{
    if (!Advance())
        return false;
    if (token_.kind == StepTokenKind::open && !SkipParameters(0))
        return false;
    if (!Expect(StepTokenKind::semicolon, "«;»"))
        return false;
    for (;;) {
        if (token_.kind == StepTokenKind::instance_name) {
            std::size_t pos = token_.offset;
            // QuickInstance starts one byte after pos without looking at pos itself, so the '#'
            // must be tested here.
            while (pos < text_.size() && text_[pos] == '#' && QuickInstance(pos)) {
                while (pos < text_.size() && (text_[pos] == '\n' || text_[pos] == ' ' || text_[pos] == '\r'))
                    ++pos;
                if (!Report(pos))
                    return false;
            }
            // If pos moved, the lexer is still at the first instance of the run and must be put
            // behind the last one taken. Seek is allowed here because pos follows a complete
            // instance and white space. If pos did not move, the current token is still the
            // refused instance and Instance reads it as it stands.
            if (pos != token_.offset) {
                lexer_.Seek(pos);
                if (!Advance())
                    return false;
            }
        }
        if (IsKeyword("ENDSEC"))
            break;
        if (token_.kind != StepTokenKind::instance_name)
            return Fail(token_, "ожидался экземпляр (#номер=...) или ENDSEC, а найдено " + Found(token_));
        if (!Instance() || !Report(token_.offset))
            return false;
    }
    return Advance() && Expect(StepTokenKind::semicolon, "«;»");
}

// Reads "#12=NAME(...);" written without spaces or comments between its parts. False means "not
// handled here" and not "wrong": the stores are back as they were, pos is unchanged, and Instance
// reads the same bytes again to accept them or to give the reason. On success pos is just behind
// the semicolon.
bool StepReader::QuickInstance(std::size_t &pos)
{
    const char *p = text_.data() + pos + 1;
    const char *const end = text_.data() + text_.size();
    std::uint32_t id = 0;
    const char *digits = p;
    // Nine digits at most, so the number cannot overflow 32 bits. A tenth digit stops the loop and
    // then fails the test for '=', which leaves the instance to the full path.
    while (p < end && p - digits < 9 && IsDigit(*p))
        id = id * 10 + static_cast<std::uint32_t>(*p++ - '0');
    if (p == digits || id == 0 || p >= end || *p != '=')
        return false;
    const char *name = ++p;
    while (p < end && IsWordChar(*p))
        ++p;
    if (p == name || !IsWordStart(*name) || p >= end || *p != '(')
        return false;
    const ExpressEntity *entity = FindEntity(std::string_view(name, static_cast<std::size_t>(p - name)));
    ++p;
    Population::Values &slots = population_.Slots();
    const std::size_t slot_count = slots.Size();
    // An abstract or unknown type and a full population are refused here without a message;
    // Instance meets the same conditions and reports them.
    if (!entity || entity->abstract || population_.Size() >= max_offset ||
        slot_count + entity->attributes.size() > max_offset)
        return false;
    // The sizes before the first value. Strings and inner lists are stored while the instance is
    // still being read, so a failure at the third attribute may leave text and elements of the
    // first two behind.
    const std::size_t element_count = population_.Elements().Size();
    const std::size_t arena_size = population_.Arena().size();
    bool ok = true;
    for (std::size_t a = 0; ok && a < entity->attributes.size(); ++a) {
        if (a > 0 && (p >= end || *p++ != ','))
            ok = false;
        std::uint8_t kind = 0;
        std::uint64_t word = 0;
        ok = ok && QuickValue(dictionary_.types[static_cast<std::size_t>(entity->attributes[a].type)], -1, p,
                              kind, word, 0);
        // Pushed even when the value just failed; the loop then ends and the Truncate below
        // removes it with the rest.
        slots.Push(kind, word);
    }
    // Too few values fail at a missing comma inside the loop, too many fail here, because a comma
    // stands where ")" should be. Two bytes must remain before p[1] may be read.
    if (!ok || end - p < 2 || p[0] != ')' || p[1] != ';') {
        slots.Truncate(slot_count);
        population_.Elements().Truncate(element_count);
        population_.Arena().resize(arena_size);
        return false;
    }
    // Nothing outside the three value stores is touched before this point, which is why cutting
    // those back is a complete undo.
    max_id_ = std::max(max_id_, id);
    population_.Adopt(*entity, id, static_cast<std::uint32_t>(slot_count));
    offsets_.push_back(static_cast<std::uint32_t>(pos));
    pos = static_cast<std::size_t>(p + 2 - text_.data());
    return true;
}

// Reads one value at p and leaves p behind it. It may return false with p moved or with text and
// elements already stored; QuickInstance discards both. REAL and BINARY attributes, typed values
// and "*" are not handled here and go the full way.
bool StepReader::QuickValue(const ExpressType &type, int level, const char *&p, std::uint8_t &kind,
                            std::uint64_t &word, int depth)
{
    const char *const end = text_.data() + text_.size();
    // What may follow a number or a reference here.
    const auto separated = [end](const char *at) { return at < end && (*at == ',' || *at == ')'); };
    if (p >= end)
        return false;
    switch (*p) {
    case '$':
        if (level >= 0 && !type.optional_elements)
            return false;
        kind = static_cast<std::uint8_t>(CqelValueKind::unset);
        ++p;
        return true;
    case '#': {
        if (type.base != ExpressBase::entity)
            return false;
        const char *digits = ++p;
        std::uint32_t id = 0;
        while (p < end && p - digits < 9 && IsDigit(*p))
            id = id * 10 + static_cast<std::uint32_t>(*p++ - '0');
        if (p == digits || id == 0 || !separated(p))
            return false;
        // The file number is kept as the word for now. Its target may not have been read yet, so
        // neither its existence nor its type can be checked before Resolve.
        kind = Population::pending_reference;
        word = id;
        return true;
    }
    case '\'': {
        if (type.base != ExpressBase::string)
            return false;
        const char *q = p + 1;
        // Stays true while the bytes can be copied as they are. A doubled apostrophe, a backslash,
        // a control character or a byte from 0x7f up needs StepString::Decode.
        bool plain = true;
        for (;; ++q) {
            if (q >= end || *q == '\n')
                return false;
            const auto c = static_cast<unsigned char>(*q);
            if (c == '\'') {
                // Two apostrophes stand for one inside the string: in 'it''s' the string goes on
                // after the pair. Stepping over the second keeps it from being taken for the end.
                if (q + 1 < end && q[1] == '\'') {
                    plain = false;
                    ++q;
                    continue;
                }
                break;
            }
            if (c < 0x20 || c >= 0x7f || c == '\\')
                plain = false;
        }
        const std::string_view raw(p + 1, static_cast<std::size_t>(q - p - 1));
        std::string &arena = population_.Arena();
        const std::size_t offset = arena.size();
        if (plain) {
            arena.append(raw);
        } else {
            std::string reason;
            std::size_t fault = 0;
            if (!StepString::Decode(raw, arena, reason, fault))
                return false;
        }
        // Tested after appending, since decoded text need not be as long as the raw text. The
        // arena is cut back by QuickInstance if this fails.
        if (arena.size() > max_offset)
            return false;
        kind = static_cast<std::uint8_t>(CqelValueKind::string);
        word = Population::Span(offset, arena.size() - offset);
        p = q + 1;
        return true;
    }
    case '(':
        return type.base == ExpressBase::aggregate && QuickList(type, p, kind, word, depth);
    case '.': {
        // Handles exactly one capital letter between dots. Lower case or a longer word falls
        // through to ReadValue, which compares without regard to case.
        if (end - p < 3 || p[2] != '.')
            return false;
        const char letter = p[1];
        if (type.base == ExpressBase::boolean && (letter == 'T' || letter == 'F')) {
            kind = static_cast<std::uint8_t>(CqelValueKind::boolean);
            word = letter == 'T' ? 1 : 0;
        } else if (type.base == ExpressBase::logical && (letter == 'T' || letter == 'F' || letter == 'U')) {
            kind = static_cast<std::uint8_t>(CqelValueKind::logical);
            word = letter == 'T' ? LOGICAL_TRUE : letter == 'F' ? LOGICAL_FALSE : LOGICAL_UNKNOWN;
        } else {
            return false;
        }
        p += 3;
        return true;
    }
    default: {
        if (type.base != ExpressBase::integer && type.base != ExpressBase::number)
            return false;
        const bool negative = *p == '-';
        const char *digits = negative ? p + 1 : p;
        const char *q = digits;
        std::int64_t value = 0;
        // Up to 18 digits cannot overflow; longer ones go the full way.
        while (q < end && q - digits < 18 && IsDigit(*q))
            value = value * 10 + (*q++ - '0');
        if (q == digits || !separated(q))
            return false;
        kind = static_cast<std::uint8_t>(CqelValueKind::integer);
        word = static_cast<std::uint64_t>(negative ? -value : value);
        p = q;
        return true;
    }
    }
}

// Gathers the elements in the run of this depth and stores them together at the closing
// parenthesis. A size outside the declared bounds is just refused, as ReadList words the reason. A
// negative MaxSize means no upper bound.
bool StepReader::QuickList(const ExpressType &type, const char *&p, std::uint8_t &kind, std::uint64_t &word,
                           int depth)
{
    if (depth >= max_depth)
        return false;
    const char *const end = text_.data() + text_.size();
    ListRun &run = StartList(depth);
    std::vector<std::uint8_t> &kinds = run.kinds;
    const ExpressType &element = dictionary_.types[static_cast<std::size_t>(type.element)];
    ++p;
    if (p < end && *p != ')') {
        for (;;) {
            std::uint8_t element_kind = 0;
            std::uint64_t element_word = 0;
            if (!QuickValue(element, depth, p, element_kind, element_word, depth + 1))
                return false;
            kinds.push_back(element_kind);
            run.words.push_back(element_word);
            if (p < end && *p == ',') {
                ++p;
                continue;
            }
            break;
        }
    }
    if (p >= end || *p != ')')
        return false;
    ++p;
    const auto size = static_cast<std::int64_t>(kinds.size());
    return size >= type.MinSize() && (type.MaxSize() < 0 || size <= type.MaxSize()) &&
           StoreList(run, kind, word);
}

// Reuses the buffers of this depth, so their capacity carries over from list to list. It clears
// whatever an earlier list left there, hence one list per depth may be open at a time.
StepReader::ListRun &StepReader::StartList(int depth)
{
    ListRun &run = lists_[static_cast<std::size_t>(depth)];
    run.kinds.clear();
    run.words.clear();
    return run;
}

// Appends a finished list as one block, which a span requires. Inner lists are complete first: in
// an empty store ((1,2),(3)) puts 1,2 at offset 0, 3 at offset 2, and then the outer list's two
// list words at offset 3 with count 2. Pushing outer elements as they came would mix them with the
// inner ones.
bool StepReader::StoreList(const ListRun &run, std::uint8_t &kind, std::uint64_t &word)
{
    Population::Values &elements = population_.Elements();
    const std::size_t offset = elements.Size();
    if (offset + run.kinds.size() > max_offset)
        return false;
    elements.Append(run.kinds.data(), run.words.data(), run.kinds.size());
    kind = static_cast<std::uint8_t>(CqelValueKind::list);
    word = Population::Span(offset, run.kinds.size());
    return true;
}

// Appends the decoded string to out without clearing it, so it can write straight to the
// population's text, and then advances. A bad escape fails the whole read, pointing at the faulty
// byte.
bool StepReader::ReadString(std::string &out)
{
    if (token_.plain) {
        out.append(token_.text);
        return Advance();
    }
    std::string reason;
    std::size_t fault = 0;
    if (!StepString::Decode(token_.text, out, reason, fault)) {
        StepToken at = token_;
        at.offset += fault + 1; // past the opening apostrophe
        return Fail(at, reason);
    }
    return Advance();
}

// Passes over a parenthesised list starting at its "(" and ends on the token after ")". Syntax is
// still checked, so a broken file is not accepted just because the broken part was of no interest.
// The depth limit bounds the recursion on a file of nothing but parentheses.
bool StepReader::SkipParameters(int depth)
{
    if (depth > max_depth)
        return Fail(token_, "слишком глубокая вложенность списков");
    if (!Advance())
        return false;
    if (token_.kind == StepTokenKind::close)
        return Advance();
    for (;;) {
        if (!SkipParameter(depth))
            return false;
        if (token_.kind == StepTokenKind::close)
            return Advance();
        if (!Expect(StepTokenKind::comma, "«,» или «)»"))
            return false;
    }
}

bool StepReader::SkipParameter(int depth)
{
    switch (token_.kind) {
    case StepTokenKind::string:
        // The result is not wanted, but decoding it finds bad escapes in skipped strings as well.
        // The shared buffer saves an allocation per string.
        text_buffer_.clear();
        return ReadString(text_buffer_);
    case StepTokenKind::integer:
    case StepTokenKind::real:
    case StepTokenKind::enumeration:
    case StepTokenKind::binary:
    case StepTokenKind::instance_name:
    case StepTokenKind::dollar:
    case StepTokenKind::star:
        return Advance();
    case StepTokenKind::open:
        return SkipParameters(depth + 1);
    case StepTokenKind::keyword:
        if (!Advance())
            return false;
        if (token_.kind != StepTokenKind::open)
            return Fail(token_, "ожидалось «(» после имени типа, а найдено " + Found(token_));
        return SkipParameters(depth + 1);
    default:
        return Fail(token_, "ожидалось значение, а найдено " + Found(token_));
    }
}

// The full reading of one instance from its number to past its semicolon. False means the whole
// text is refused; an instance that merely does not fit the dictionary is skipped and returns
// true, so reading goes on behind it.
bool StepReader::Instance()
{
    const std::uint32_t id = static_cast<std::uint32_t>(token_.id);
    const std::size_t offset = token_.offset;
    if (!Advance() || !Expect(StepTokenKind::equals, "«=»"))
        return false;
    if (token_.kind == StepTokenKind::open) {
        // A complex instance: (A(...) B(...)); our dictionaries have no use for them.
        if (!Advance())
            return false;
        int parts = 0;
        while (token_.kind == StepTokenKind::keyword) {
            if (!Advance())
                return false;
            if (token_.kind != StepTokenKind::open)
                return Fail(token_, "ожидалось «(», а найдено " + Found(token_));
            if (!SkipParameters(0))
                return false;
            ++parts;
        }
        if (parts == 0)
            return Fail(token_, "ожидалось имя типа, а найдено " + Found(token_));
        if (!Expect(StepTokenKind::close, "«)»") || !Expect(StepTokenKind::semicolon, "«;»"))
            return false;
        max_id_ = std::max(max_id_, id);
        // The number is kept even though the instance is not: a reference to it must be told apart
        // from one to a number that was never defined, and a second definition of it must be
        // found.
        left_out_ids_.push_back({id, offset});
        Skip(offset, id, "", "сложный экземпляр из нескольких типов не поддерживается");
        return true;
    }
    if (token_.kind != StepTokenKind::keyword)
        return Fail(token_, "ожидалось имя типа, а найдено " + Found(token_));
    // A view into the text and not into the token, so it stays valid while the lexer moves on.
    const std::string_view type_name = token_.text;
    const ExpressEntity *entity = FindEntity(type_name);
    max_id_ = std::max(max_id_, id);
    if (!Advance())
        return false;
    if (token_.kind != StepTokenKind::open)
        return Fail(token_, "ожидалось «(», а найдено " + Found(token_));
    if (!entity || entity->abstract) {
        if (!SkipParameters(0) || !Expect(StepTokenKind::semicolon, "«;»"))
            return false;
        left_out_ids_.push_back({id, offset});
        Skip(offset, id, type_name,
             entity ? "тип " + Quoted(entity->name) + " абстрактный"
                    : "тип " + Quoted(type_name) + " не известен словарю");
        return true;
    }
    // As in QuickInstance, the sizes are noted before any value is stored, so that a misfit can be
    // undone below.
    Population::Values &slots = population_.Slots();
    const std::size_t slot_count = slots.Size();
    const std::size_t element_count = population_.Elements().Size();
    const std::size_t arena_size = population_.Arena().size();
    if (population_.Size() >= max_offset || slot_count + entity->attributes.size() > max_offset)
        return Fail(token_, "слишком много значений в файле");
    Check check;
    // No undo on this path: false refuses the whole text, and with it the population read so far.
    if (!ReadAttributes(*entity, check) || !Expect(StepTokenKind::semicolon, "«;»"))
        return false;
    if (check.ok) {
        population_.Adopt(*entity, id, static_cast<std::uint32_t>(slot_count));
        offsets_.push_back(static_cast<std::uint32_t>(offset));
        return true;
    }
    // The instance was well formed but did not fit. Its values are the last ones in each store, so
    // cutting back to the noted sizes removes just them.
    slots.Truncate(slot_count);
    population_.Elements().Truncate(element_count);
    population_.Arena().resize(arena_size);
    left_out_ids_.push_back({id, offset});
    Skip(offset, id, entity->upper_name, check.reason);
    return true;
}

// Reads the parenthesised values and leaves exactly one slot per attribute, whatever the file
// gave. Surplus values are parsed and dropped: for a type of 3 attributes and 5 values, 3 slots
// are pushed, 2 values are skipped, and the count of 5 becomes the reason.
bool StepReader::ReadAttributes(const ExpressEntity &entity, Check &check)
{
    Population::Values &slots = population_.Slots();
    const std::size_t first = slots.Size();
    const std::size_t expected = entity.attributes.size();
    std::size_t count = 0;
    if (!Advance())
        return false;
    if (token_.kind != StepTokenKind::close) {
        for (;;) {
            if (count < expected) {
                const ExpressAttribute &attribute = entity.attributes[count];
                std::uint8_t kind = static_cast<std::uint8_t>(CqelValueKind::unset);
                std::uint64_t word = 0;
                // Lets the attribute's name be put before the reason once, by the attribute that
                // caused it; later attributes find check.ok already false.
                const bool was_ok = check.ok;
                if (!ReadValue(dictionary_.types[static_cast<std::size_t>(attribute.type)], kind, word, check,
                               0))
                    return false;
                if (was_ok && !check.ok)
                    check.reason = "атрибут " + Quoted(attribute.name) + ": " + check.reason;
                slots.Push(kind, word);
            } else if (!SkipParameter(0)) {
                return false;
            }
            ++count;
            if (token_.kind == StepTokenKind::close)
                break;
            if (!Expect(StepTokenKind::comma, "«,» или «)»"))
                return false;
        }
    }
    while (slots.Size() < first + expected)
        slots.Push(static_cast<std::uint8_t>(CqelValueKind::unset), 0);
    // A value that did not fit was noted earlier and keeps its place as the reason; the count is
    // reported only if nothing else was wrong.
    if (count != expected && check.ok) {
        check.ok = false;
        check.reason = "значений " + std::to_string(count) + ", а у типа " + Quoted(entity.name) +
                       " атрибутов " + std::to_string(expected);
    }
    return Advance();
}

// Reads one value of the given type and moves past it. There are two ways to fail: false is a
// syntax error or an exceeded limit that ends the read, whereas check.ok set to false means the
// value does not fit and parsing continues. Kind and word stay unset after a simple value that
// does not fit.
bool StepReader::ReadValue(const ExpressType &type, std::uint8_t &kind, std::uint64_t &word, Check &check,
                           int depth)
{
    kind = static_cast<std::uint8_t>(CqelValueKind::unset);
    word = 0;
    switch (token_.kind) {
    // Both signs read as no value here. Whether a list may contain them is checked by ReadList
    // before it calls this.
    case StepTokenKind::dollar:
    case StepTokenKind::star:
        return Advance();
    case StepTokenKind::integer:
        if (type.base == ExpressBase::integer || type.base == ExpressBase::number) {
            kind = static_cast<std::uint8_t>(CqelValueKind::integer);
            word = static_cast<std::uint64_t>(token_.integer);
        } else if (type.base == ExpressBase::real) {
            kind = static_cast<std::uint8_t>(CqelValueKind::real);
            word = std::bit_cast<std::uint64_t>(static_cast<double>(token_.integer));
        } else {
            Mismatch(check, TypeWord(type));
        }
        return Advance();
    case StepTokenKind::real:
        if (type.base == ExpressBase::real || type.base == ExpressBase::number) {
            kind = static_cast<std::uint8_t>(CqelValueKind::real);
            word = std::bit_cast<std::uint64_t>(token_.real);
        } else {
            Mismatch(check, TypeWord(type));
        }
        return Advance();
    case StepTokenKind::enumeration: {
        const bool is_true = SameWord(token_.text, "T");
        const bool is_false = SameWord(token_.text, "F");
        const bool is_unknown = SameWord(token_.text, "U");
        if (type.base == ExpressBase::boolean && (is_true || is_false)) {
            kind = static_cast<std::uint8_t>(CqelValueKind::boolean);
            word = is_true ? 1 : 0;
        } else if (type.base == ExpressBase::logical && (is_true || is_false || is_unknown)) {
            kind = static_cast<std::uint8_t>(CqelValueKind::logical);
            word = is_true ? LOGICAL_TRUE : is_false ? LOGICAL_FALSE : LOGICAL_UNKNOWN;
        } else {
            Mismatch(check, TypeWord(type));
        }
        return Advance();
    }
    case StepTokenKind::string: {
        if (type.base != ExpressBase::string) {
            Mismatch(check, TypeWord(type));
            // Goes through SkipParameter instead of just advancing, so that a string in the wrong
            // place is still checked for bad escapes.
            return SkipParameter(depth);
        }
        std::string &arena = population_.Arena();
        // The string is decoded directly into the shared text, so its length is known only from
        // how far the text grew.
        const std::size_t offset = arena.size();
        if (!ReadString(arena))
            return false;
        if (arena.size() > max_offset)
            return Fail(token_, "слишком много текста в файле");
        kind = static_cast<std::uint8_t>(CqelValueKind::string);
        word = Population::Span(offset, arena.size() - offset);
        return true;
    }
    case StepTokenKind::binary:
        if (type.base == ExpressBase::binary) {
            std::string &arena = population_.Arena();
            if (arena.size() + token_.text.size() > max_offset)
                return Fail(token_, "слишком много текста в файле");
            kind = static_cast<std::uint8_t>(CqelValueKind::binary);
            word = Population::Span(arena.size(), token_.text.size());
            arena.append(token_.text);
        } else {
            Mismatch(check, TypeWord(type));
        }
        return Advance();
    case StepTokenKind::instance_name:
        if (type.base == ExpressBase::entity) {
            kind = Population::pending_reference;
            word = token_.id;
        } else {
            Mismatch(check, TypeWord(type));
        }
        return Advance();
    case StepTokenKind::open:
        if (type.base == ExpressBase::aggregate)
            return ReadList(type, kind, word, check, depth);
        Mismatch(check, TypeWord(type));
        return SkipParameter(depth);
    case StepTokenKind::keyword: {
        // A typed value NAME(value): NAME must be a TYPE that fits here.
        const int defined = dictionary_.FindDefinedType(token_.text);
        const ExpressType *inner =
            defined >= 0 ? &dictionary_.types[static_cast<std::size_t>(defined)] : nullptr;
        // Accepts the very same defined type, or another one with the same simple base: a type
        // based on INTEGER fits an INTEGER attribute. Lists and references need the same defined
        // type, as an equal base says nothing about their elements or target entity.
        const bool fits = inner && (inner->defined == type.defined ||
                                    (inner->base == type.base && inner->base != ExpressBase::aggregate &&
                                     inner->base != ExpressBase::entity));
        if (!fits) {
            if (check.ok) {
                check.ok = false;
                check.reason = "тип " + Quoted(token_.text) + " здесь недопустим";
            }
            return SkipParameter(depth);
        }
        // Typed values can be nested, as in A(B(1)), and recurse without passing through a list,
        // so they need a depth check of their own.
        if (depth > max_depth)
            return Fail(token_, "слишком глубокая вложенность значений");
        if (!Advance())
            return false;
        if (token_.kind != StepTokenKind::open)
            return Fail(token_, "ожидалось «(» после имени типа, а найдено " + Found(token_));
        if (!Advance() || !ReadValue(*inner, kind, word, check, depth + 1))
            return false;
        return Expect(StepTokenKind::close, "«)» после типизированного значения");
    }
    default:
        return Fail(token_, "ожидалось значение, а найдено " + Found(token_));
    }
}

// The token counterpart of QuickList. It reads on after a misfit to reach the closing parenthesis,
// and stores the list even then; Instance removes it with the rest of the instance.
bool StepReader::ReadList(const ExpressType &type, std::uint8_t &kind, std::uint64_t &word, Check &check,
                          int depth)
{
    if (depth >= max_depth)
        return Fail(token_, "слишком глубокая вложенность списков");
    ListRun &run = StartList(depth);
    std::vector<std::uint8_t> &kinds = run.kinds;
    const ExpressType &element = dictionary_.types[static_cast<std::size_t>(type.element)];
    if (!Advance())
        return false;
    if (token_.kind != StepTokenKind::close) {
        for (;;) {
            const bool no_value = token_.kind == StepTokenKind::dollar || token_.kind == StepTokenKind::star;
            if (no_value && !type.optional_elements && check.ok) {
                check.ok = false;
                check.reason = "«" + std::string(token_.kind == StepTokenKind::star ? "*" : "$") +
                               "» в списке, элементы которого обязательны";
            }
            std::uint8_t element_kind = 0;
            std::uint64_t element_word = 0;
            if (!ReadValue(element, element_kind, element_word, check, depth + 1))
                return false;
            kinds.push_back(element_kind);
            run.words.push_back(element_word);
            if (token_.kind == StepTokenKind::close)
                break;
            if (!Expect(StepTokenKind::comma, "«,» или «)» в списке"))
                return false;
        }
    }
    const auto size = static_cast<std::int64_t>(kinds.size());
    // For a list declared with 2 to 3 elements, one of 4 is a misfit. A negative MaxSize leaves
    // the size open above, and the message then gives only the lower bound.
    if (check.ok && (size < type.MinSize() || (type.MaxSize() >= 0 && size > type.MaxSize()))) {
        check.ok = false;
        check.reason = "в списке " + std::to_string(size) + " элементов, а допускается " +
                       (type.MaxSize() < 0 ? "не меньше " + std::to_string(type.MinSize())
                                           : "от " + std::to_string(type.MinSize()) + " до " +
                                                 std::to_string(type.MaxSize()));
    }
    if (!StoreList(run, kind, word))
        return Fail(token_, "слишком много элементов списков в файле");
    return Advance();
}

// Remembers the first 32 spellings met, in a list searched from the front, and asks the dictionary
// for the rest. Unknown names are remembered as null, so they are not looked up again either.
// Names are compared exactly, so "Line" and "LINE" take an entry each.
const ExpressEntity *StepReader::FindEntity(std::string_view name)
{
    for (const KnownName &known : known_names_)
        if (known.name == name)
            return known.entity;
    const ExpressEntity *entity = dictionary_.FindEntity(name);
    if (known_names_.size() < 32)
        known_names_.push_back(KnownName{std::string(name), entity});
    return entity;
}

// Replaces the file numbers in references by population indexes and removes instances with a
// reference that cannot be kept, along with all that depend on them. False is returned only for a
// number defined twice.
bool StepReader::Resolve(StoreError &error)
{
    // Instance numbers to population indexes. A file as a save writes it
    // numbers its instances 1, 2, 3... in order and leaves none out: the
    // number is the index then, and needs no table. Else a dense table,
    // unless the numbers are sparse, which a hostile file could make them.
    const std::size_t live = population_.Size();
    const std::uint32_t max_id = max_id_;
    const std::size_t total = live + left_out_ids_.size();
    bool in_order = left_out_ids_.empty();
    for (std::size_t i = 0; in_order && i < live; ++i)
        in_order = population_.At(i).GetFileId() == i + 1;
    // Limits the table to about four entries per instance plus a constant. With 100 instances the
    // bound is 1424: a highest number of #1400 gets the table, #5000 the hash map.
    const bool dense = !in_order && max_id <= 4 * total + 1024;
    std::vector<std::uint32_t> table;
    std::unordered_map<std::uint32_t, std::uint32_t> sparse;
    if (dense)
        table.assign(static_cast<std::size_t>(max_id) + 1, 0);
    else if (!in_order)
        sparse.reserve(total);
    // Gives the population index plus one, left_out_marker for an instance that was skipped, or 0
    // for a number never defined. The offset by one is what frees 0 for that last case.
    const auto find = [&](std::uint32_t id) -> std::uint32_t {
        if (in_order)
            return id <= live ? id : 0;
        if (dense)
            return id < table.size() ? table[id] : 0;
        auto it = sparse.find(id);
        return it == sparse.end() ? 0 : it->second;
    };
    const auto enter = [&](std::uint32_t id, std::uint32_t value, std::size_t offset) {
        if (find(id) != 0) {
            error.line = LineOf(offset);
            error.column = 1;
            error.reason = "экземпляр #" + std::to_string(id) + " определён дважды";
            return false;
        }
        if (dense)
            table[id] = value;
        else
            sparse.emplace(id, value);
        return true;
    };
    // Numbers that run 1, 2, 3... cannot contain a duplicate, so the check in enter is needed only
    // here. Left-out instances are entered as well: a number used once by a kept and once by a
    // skipped instance counts as defined twice.
    if (!in_order) {
        for (std::size_t i = 0; i < live; ++i)
            if (!enter(population_.At(i).GetFileId(), static_cast<std::uint32_t>(i + 1), offsets_[i]))
                return false;
        for (const LeftOut &left : left_out_ids_)
            if (!enter(left.id, left_out_marker, left.offset))
                return false;
    }

    std::vector<std::uint8_t> invalid;
    std::vector<std::uint32_t> queue;
    // Marks an owner as removed, records it once with its first reason, and queues it so that
    // those referring to it follow. The flags are allocated on first use; a file whose references
    // are all good never needs them.
    const auto invalidate = [&](std::uint32_t owner, std::string reason) {
        if (invalid.empty())
            invalid.assign(live, 0);
        if (invalid[owner])
            return;
        invalid[owner] = 1;
        queue.push_back(owner);
        const CqelInstance &instance = population_.At(owner);
        Skip(offsets_[owner], instance.GetFileId(), instance.GetType().upper_name, std::move(reason));
    };
    std::size_t references = 0;
    ForEachValue(population_, dictionary_, Population::pending_reference,
                 [&](Population::Values &values, std::size_t at, std::uint32_t owner, int entity) {
                     ++references;
                     const auto id = static_cast<std::uint32_t>(values.Word(at));
                     const std::uint32_t target = find(id);
                     if (target == 0) {
                         invalidate(owner, "ссылка на несуществующий экземпляр #" + std::to_string(id));
                     } else if (target == left_out_marker) {
                         invalidate(owner, "ссылка на пропущенный экземпляр #" + std::to_string(id));
                     } else if (!population_.At(target - 1).GetType().IsKindOf(entity)) {
                         invalidate(
                             owner,
                             "#" + std::to_string(id) + " типа " +
                                 Quoted(population_.At(target - 1).GetType().upper_name) +
                                 " здесь недопустим, нужен " +
                                 Quoted(dictionary_.entities[static_cast<std::size_t>(entity)].upper_name));
                     }
                     // Every pending reference gets the instance kind, bad ones included, so that
                     // the passes below find them all. A reference without a usable target gets
                     // index 0 as a filler; its owner is already marked invalid, so the false link
                     // to instance 0 has no effect.
                     values.Set(at, static_cast<std::uint8_t>(CqelValueKind::instance),
                                target == 0 || target == left_out_marker ? 0 : target - 1);
                 });
    if (queue.empty())
        return true;

    // Whoever refers to a left-out instance is left out too: walk the
    // references backwards from each one.
    constexpr auto instance = static_cast<std::uint8_t>(CqelValueKind::instance);
    // Builds the list of referrers per target in one array, by counting first. If instance 1
    // refers to 0 and instance 2 to both 0 and 1, the counts 0,2,1,0 sum to 0,2,3,3 and the
    // referrers become 1,2,2: those of 0 are at positions 0 and 1, that of 1 is at position 2.
    std::vector<std::uint32_t> start(live + 1, 0);
    ForEachValue(population_, dictionary_, instance,
                 [&](Population::Values &values, std::size_t at, std::uint32_t, int) {
                     ++start[values.Word(at) + 1];
                 });
    for (std::size_t i = 0; i < live; ++i)
        start[i + 1] += start[i];
    std::vector<std::uint32_t> referrers(references);
    // A moving copy of the starts, since start itself is still needed as the bounds of each range.
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    ForEachValue(population_, dictionary_, instance,
                 [&](Population::Values &values, std::size_t at, std::uint32_t owner, int) {
                     referrers[fill[values.Word(at)]++] = owner;
                 });
    // The queue grows while it is walked, hence the index and the copy of the entry. If #3 is bad,
    // #2 refers to #3 and #1 to #2, all three are removed in that order. References in a circle
    // end too, as invalidate queues an owner only once.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::uint32_t gone = queue[next];
        const std::string reason =
            "ссылается на пропущенный экземпляр #" + std::to_string(population_.At(gone).GetFileId());
        for (std::uint32_t r = start[gone]; r < start[gone + 1]; ++r)
            invalidate(referrers[r], reason);
    }
    // Deleted last, after the walks that look up instances by index and read their types and
    // numbers.
    for (std::uint32_t gone : queue)
        population_.Delete(&population_.At(gone));
    return true;
}
