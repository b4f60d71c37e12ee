#pragma once

#include "store/SkippedInstance.h"
#include "store/StepLexer.h"
#include "store/StoreError.h"
#include "store/StoreProgress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExpressDictionary;
class ExpressEntity;
class Population;
struct ExpressType;

// Reads an ISO 10303-21 exchange file into an empty population of the
// dictionary. Values are checked against the dictionary as they are read;
// references are resolved once the whole file is in, so forward references
// work. A syntax error, a missing or foreign FILE_SCHEMA or a twice defined
// instance fails the whole read; an instance that does not fit the
// dictionary is left out and listed.
class StepReader
{
public:
    static constexpr std::size_t max_listed = 100; // skipped instances listed in detail

    // progress hears how much of the text has been read and may stop it.
    StepReader(const ExpressDictionary &dictionary, Population &population, StoreProgress progress = {});

    bool Read(std::string_view text, StoreError &error);
    const std::vector<SkippedInstance> &Skipped() const { return skipped_; }
    std::size_t SkippedCount() const { return skipped_count_; }

private:
    // Whether the instance being read still fits the dictionary, and if not, why.
    struct Check
    {
        bool ok = true;
        std::string reason;
    };

    bool Fail(const StepToken &at, const std::string &reason);
    // Tells progress how far the read is at pos; false when it is to stop.
    bool Report(std::size_t pos);
    bool Advance()
    {
        lexer_.Next();
        return token_.kind != StepTokenKind::error || LexerFailed();
    }
    bool Expect(StepTokenKind kind, const char *what)
    {
        return token_.kind == kind ? Advance() : Unexpected(what);
    }
    bool LexerFailed();
    bool Unexpected(const char *what);
    bool IsKeyword(std::string_view keyword) const;

    bool Header();
    bool DataSection();
    bool Instance();
    bool SkipParameters(int depth); // one parameter list, syntax only
    bool SkipParameter(int depth);
    bool ReadAttributes(const ExpressEntity &entity, Check &check);
    // Reads one value of the type, an attribute's or a list element's. A
    // reference keeps its instance number until the whole file is in.
    bool ReadValue(const ExpressType &type, std::uint8_t &kind, std::uint64_t &word, Check &check, int depth);
    bool ReadList(const ExpressType &type, std::uint8_t &kind, std::uint64_t &word, Check &check, int depth);
    void Mismatch(Check &check, const char *expected);
    bool ReadString(std::string &out);
    // The usual instance, one a line without spaces as a save writes it, read
    // straight from the buffer at pos, which moves past it. Anything else
    // (spaces or comments inside, a value that does not fit, a fault) rolls
    // back and returns false, and the instance is read again token by token,
    // so every message and position stays the full reader's.
    bool QuickInstance(std::size_t &pos);
    bool QuickValue(const ExpressType &type, int level, const char *&p, std::uint8_t &kind,
                    std::uint64_t &word, int depth);
    bool QuickList(const ExpressType &type, const char *&p, std::uint8_t &kind, std::uint64_t &word,
                   int depth);
    bool Resolve(StoreError &error);
    void Skip(std::size_t offset, std::uint32_t id, std::string_view type_name, std::string reason);
    int LineOf(std::size_t offset) const;

    const ExpressDictionary &dictionary_;
    Population &population_;
    StoreProgress progress_;
    std::size_t next_report_ = 0;
    std::string_view text_;
    StepLexer lexer_{std::string_view()};
    const StepToken &token_ = lexer_.Current(); // read in place: copying each token costs more than lexing it
    StoreError *error_ = nullptr;
    bool schema_named_ = false;

    std::vector<std::uint32_t> offsets_; // where each instance starts, by population index
    struct LeftOut
    {
        std::uint32_t id;
        std::size_t offset;
    };
    std::vector<LeftOut> left_out_ids_;
    // Element runs of the lists being read, one per nesting level, reused.
    struct ListRun
    {
        std::vector<std::uint8_t> kinds;
        std::vector<std::uint64_t> words;
    };
    std::vector<ListRun> lists_;
    // The run of the list that starts at this depth, emptied.
    ListRun &StartList(int depth);
    // Moves a finished run to the end of the population's elements; false
    // when they cannot take that many more.
    bool StoreList(const ListRun &run, std::uint8_t &kind, std::uint64_t &word);
    std::string text_buffer_;
    std::uint32_t max_id_ = 0;
    // The type names met so far: a file uses a handful, over and over.
    struct KnownName
    {
        std::string name;
        const ExpressEntity *entity;
    };
    std::vector<KnownName> known_names_;
    const ExpressEntity *FindEntity(std::string_view name);

    // The skipped instances listed, with where they start; their lines are
    // counted once the whole file is in.
    struct Listed
    {
        std::size_t offset;
        SkippedInstance skipped;
    };
    std::vector<Listed> listed_;
    std::vector<SkippedInstance> skipped_;
    std::size_t skipped_count_ = 0;
};
