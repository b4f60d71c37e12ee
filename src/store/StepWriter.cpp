/*
 * Turns a population into exchange file text: Write numbers the instances that remain, puts out
 * the header, then a line for each of them, and ends with the closing keywords. Text gathers in
 * buffer_, filled up to used_, and Room calls Flush when too little space is left. PutChar and
 * AppendInteger check nothing themselves, so a Room call that covers their characters has to come
 * first; the other Put methods check for themselves and return false once the sink has refused.
 * ids_ must be filled before any value is put, because references are looked up in it.
 */
#include "store/StepWriter.h"

#include "store/ExpressDictionary.h"
#include "store/Population.h"
#include "store/StepString.h"

#include <bit>
#include <charconv>

namespace {
bool NeedsEncoding(std::string_view text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e || c == '\'' || c == '\\')
            return true;
    }
    return false;
}
} // namespace

StepWriter::StepWriter(const Population &population, Sink sink, StoreProgress progress)
    : population_(population), sink_(std::move(sink)), progress_(std::move(progress)),
      buffer_(std::make_unique<char[]>(chunk))
{
}

StepWriter::~StepWriter() = default;

bool StepWriter::Flush()
{
    // An empty buffer counts as success and reaches neither the sink nor progress.
    if (used_ == 0)
        return true;
    const bool ok = sink_(std::string_view(buffer_.get(), used_));
    // The buffer is emptied even when the sink refuses, so that text is not offered again and the
    // caller has to pass the false on. What progress returns is ignored, in line with the can_stop
    // of false it is given.
    used_ = 0;
    if (progress_ && population_.Size() > 0)
        progress_(static_cast<double>(written_) / static_cast<double>(population_.Size()), false);
    return ok;
}

bool StepWriter::Put(std::string_view text)
{
    // Text larger than the whole buffer goes straight to the sink, after a flush so that it cannot
    // overtake what is already waiting.
    if (text.size() > chunk)
        return Flush() && sink_(text);
    if (!Room(text.size()))
        return false;
    std::copy(text.begin(), text.end(), buffer_.get() + used_);
    used_ += text.size();
    return true;
}

bool StepWriter::PutInteger(std::int64_t value)
{
    if (!Room(max_integer))
        return false;
    AppendInteger(value);
    return true;
}

void StepWriter::AppendInteger(std::int64_t value)
{
    if (value >= 0 && value < 10) { // most values of a diagram are small
        PutChar(static_cast<char>('0' + value));
        return;
    }
    // The longest value, the smallest 64-bit integer, takes 20 characters, so the room asked for
    // beforehand is enough and the error code is not looked at.
    const auto result = std::to_chars(buffer_.get() + used_, buffer_.get() + chunk, value);
    used_ = static_cast<std::size_t>(result.ptr - buffer_.get());
}

bool StepWriter::PutReal(double value)
{
    // The shortest text that reads back to the same double, in the form
    // ISO 10303-21 wants: a decimal point always, an upper-case E.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    const std::size_t exponent = digits.find('e');
    const std::string_view mantissa = digits.substr(0, exponent);
    // One check covers the whole number: up to 40 characters of text plus a point and an E, so the
    // pieces below cannot run out of space. 1e+20 becomes 1.E+20, 5 becomes 5. and 0.5 stays as it
    // is.
    if (!Room(48))
        return false;
    Put(mantissa);
    if (mantissa.find('.') == std::string_view::npos)
        PutChar('.');
    if (exponent != std::string_view::npos) {
        PutChar('E');
        Put(digits.substr(exponent + 1));
    }
    return true;
}

bool StepWriter::PutString(std::string_view text, char quote, bool encode)
{
    // Text that needs no escapes is put from where it lies, without a copy. Otherwise text becomes
    // a view of scratch_, which must then stay unchanged until Put has taken it.
    if (encode && NeedsEncoding(text)) {
        scratch_.clear();
        StepString::Encode(text, scratch_);
        text = scratch_;
    }
    if (!Room(1))
        return false;
    PutChar(quote);
    if (!Put(text) || !Room(1))
        return false;
    PutChar(quote);
    return true;
}

bool StepWriter::PutValue(std::uint8_t kind, std::uint64_t word)
{
    const std::string &arena = population_.Arena();
    switch (static_cast<CqelValueKind>(kind)) {
    case CqelValueKind::unset:
        return Put("$");
    case CqelValueKind::integer:
        return PutInteger(static_cast<std::int64_t>(word));
    case CqelValueKind::real:
        return PutReal(std::bit_cast<double>(word));
    case CqelValueKind::boolean:
        return Put(word ? ".T." : ".F.");
    case CqelValueKind::logical:
        return Put(word == LOGICAL_TRUE ? ".T." : word == LOGICAL_FALSE ? ".F." : ".U.");
    case CqelValueKind::string:
        return PutString(
            std::string_view(arena).substr(Population::SpanOffset(word), Population::SpanCount(word)), '\'',
            true);
    case CqelValueKind::binary:
        return PutString(
            std::string_view(arena).substr(Population::SpanOffset(word), Population::SpanCount(word)), '"',
            false);
    case CqelValueKind::instance:
        // ids_ holds 0 for a deleted instance and is denser to look at than the instances.
        if (word >= ids_.size() || ids_[word] == 0)
            return Put("$");
        if (!Room(1))
            return false;
        PutChar('#');
        return PutInteger(ids_[word]);
    case CqelValueKind::list: {
        const Population::Values &elements = population_.Elements();
        const std::size_t offset = Population::SpanOffset(word);
        const std::size_t end = offset + Population::SpanCount(word);
        if (!Room(1))
            return false;
        PutChar('(');
        bool first = true;
        for (std::size_t i = offset; i < end; ++i) {
            const std::uint8_t element_kind = elements.Kind(i);
            // A reference to a deleted instance leaves the list.
            if (element_kind == static_cast<std::uint8_t>(CqelValueKind::instance) &&
                (elements.Word(i) >= ids_.size() || ids_[elements.Word(i)] == 0))
                continue;
            if (!Room(1))
                return false;
            // The comma depends on what has been written, not on i: when the first of three
            // references is deleted, the list still comes out as (#1,#2), and a list that loses
            // all its elements becomes ().
            if (!first)
                PutChar(',');
            first = false;
            // A list inside a list recurses here; its span points into the same Elements array.
            if (!PutValue(element_kind, elements.Word(i)))
                return false;
        }
        return Put(")");
    }
    }
    return Put("$");
}

bool StepWriter::Write(std::string_view file_name, std::string_view time_stamp)
{
    const std::size_t count = population_.Size();
    // Numbering is a pass of its own because an instance may refer to one that comes later. With
    // three instances and the middle one deleted, ids_ becomes 1, 0, 2.
    ids_.assign(count, 0);
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (!population_.At(i).IsDeleted())
            ids_[i] = ++next;

    std::string schema = population_.Dictionary().schema_name;
    for (char &c : schema)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // A file name that is not valid UTF-8 is left empty in the header instead of failing the save.
    const std::string name = StepString::IsValidUtf8(file_name) ? std::string(file_name) : std::string();
    const std::string version = "Vorlin++ " VORLIN_VERSION;
    if (!Put("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('Vorlin++ diagram'),'2;1');\nFILE_NAME(") ||
        !PutString(name, '\'', true) || !Put(",") || !PutString(time_stamp, '\'', true) ||
        !Put(",(''),(''),") || !PutString(version, '\'', true) || !Put(",") ||
        !PutString(version, '\'', true) || !Put(",'');\nFILE_SCHEMA((") || !PutString(schema, '\'', true) ||
        !Put("));\nENDSEC;\nDATA;\n"))
        return false;

    const Population::Values &slots = population_.Slots();
    for (std::size_t i = 0; i < count; ++i) {
        const CqelInstance &instance = population_.At(i);
        written_ = i;
        if (instance.IsDeleted())
            continue;
        const ExpressEntity &type = instance.GetType();
        // Most values are numbers and references: one check for room each
        // instead of one per piece.
        if (!Room(max_integer + 2))
            return false;
        PutChar('#');
        AppendInteger(ids_[i]);
        PutChar('=');
        if (!Put(type.upper_name) || !Room(1))
            return false;
        PutChar('(');
        const std::size_t first = Population::FirstSlot(instance);
        // This count is the number of attributes and hides the outer count of instances; the
        // values lie in that many consecutive slots from first.
        const std::size_t count = type.attributes.size();
        const std::uint8_t *kinds = nullptr;
        const std::uint64_t *words = nullptr;
        // Run refuses a row that crosses a chunk boundary, such as 4 slots from 65534 with chunks
        // of 65536, and also an empty one. The pointers then stay null and each slot is looked up
        // by index.
        const bool in_place = slots.Run(first, count, kinds, words);
        for (std::size_t a = 0; a < count; ++a) {
            // Enough for a comma, a # and an integer. Values handed to PutValue may be longer and
            // ask for their own room there.
            if (!Room(max_integer + 2))
                return false;
            if (a > 0)
                PutChar(',');
            const std::uint8_t kind = in_place ? kinds[a] : slots.Kind(first + a);
            const std::uint64_t word = in_place ? words[a] : slots.Word(first + a);
            if (kind == static_cast<std::uint8_t>(CqelValueKind::unset)) {
                PutChar('$');
            } else if (kind == static_cast<std::uint8_t>(CqelValueKind::integer)) {
                AppendInteger(static_cast<std::int64_t>(word));
            } else if (kind == static_cast<std::uint8_t>(CqelValueKind::instance) && word < ids_.size() &&
                       ids_[word] != 0) {
                PutChar('#');
                AppendInteger(ids_[word]);
            } else if (!PutValue(kind, word)) {
                return false;
            }
        }
        if (!Put(");\n"))
            return false;
    }
    if (!Put("ENDSEC;\nEND-ISO-10303-21;\n") || !Flush())
        return false;
    // Flush reports the index of the current instance over the total, at most 0.75 with four
    // instances, so the full 1 has to be sent here.
    if (progress_)
        progress_(1, false);
    return true;
}
