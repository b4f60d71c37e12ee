#pragma once

#include "store/StoreProgress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Population;

// Writes a population as an ISO 10303-21 exchange file, one instance a line,
// numbered 1, 2, 3 ... in creation order (deleted instances are not written
// and references to them become $). The text goes out in large chunks
// through the sink; a sink that fails stops the writing.
class StepWriter
{
public:
    using Sink = std::function<bool(std::string_view)>;

    // progress hears after each chunk how much has been written.
    StepWriter(const Population &population, Sink sink, StoreProgress progress = {});
    ~StepWriter();

    bool Write(std::string_view file_name, std::string_view time_stamp);
    // The number each instance got, by population index (0: not written).
    const std::vector<std::uint32_t> &FileIds() const { return ids_; }

private:
    static constexpr std::size_t chunk = 1 << 20;

    bool Flush();
    bool Put(std::string_view text);
    void PutChar(char c) { buffer_[used_++] = c; }
    bool Room(std::size_t size) { return used_ + size <= chunk || (Flush() && size <= chunk); }
    static constexpr std::size_t max_integer = 24; // characters, sign included
    bool PutInteger(std::int64_t value);
    // Room for max_integer characters must be there.
    void AppendInteger(std::int64_t value);
    bool PutReal(double value);
    bool PutString(std::string_view text, char quote, bool encode);
    bool PutValue(std::uint8_t kind, std::uint64_t word);

    const Population &population_;
    Sink sink_;
    StoreProgress progress_;
    std::size_t written_ = 0; // instances so far
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> ids_;
    std::string scratch_;
};
