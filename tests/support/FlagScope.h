#pragma once

// Sets a program-wide flag (show_obj_id, orthogonal_mode, ...) for one
// test and puts the old value back when the test ends.
class FlagScope
{
public:
    FlagScope(bool &flag, bool on) : flag_(flag), saved_(flag) { flag_ = on; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
    bool saved_;
};
