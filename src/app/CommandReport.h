#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What a command-line run tells its caller: its own messages on stderr, one
// line each, and the exit status every command that reads an input and
// writes an output ends with:
//   0  written from the whole input
//   1  nothing written; the reason is on stderr
//   2  a wrong command line
//   3  written, but objects of the input were left out (each named on stderr)
class CCommandReport
{
public:
    static constexpr int done = 0;
    static constexpr int failed = 1;
    static constexpr int wrong_usage = 2;
    static constexpr int written_with_omissions = 3;

    explicit CCommandReport(std::ostream &err) : err_(err) {}

    // "vorlin: <why>"; the status that goes with it.
    int Fail(const std::string &why);
    int WrongUsage(const std::string &why);
    // "vorlin: <input>: <line>" for each thing reading input left out or
    // put right; any at all make a written output status 3.
    void LeftOut(const std::string &input, const std::vector<std::string> &lines);
    bool HasLeftOut() const { return left_out_; }
    // The status of a run whose output was written.
    int Written() const { return left_out_ ? written_with_omissions : done; }

private:
    void Line(const std::string &text);

    std::ostream &err_;
    bool left_out_ = false;
};
