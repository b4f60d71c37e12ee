#pragma once

#include <string>

// The rule object names obey so that a schema can serve as a database
// schema: none of the forbidden characters. The entity and attribute line
// dialogs ask it before they accept a name.
class CNameRule
{
public:
    // The forbidden characters, in the order the message lists them ('-'
    // twice, as it always has been).
    static constexpr char forbidden[] = "- ,.'\"&%$*;:!?<>()[]{}#@^+-=|\\/~";

    // True when the name may be used: it holds no forbidden character, or
    // the person answers No to the question whether to forbid it.
    static bool CheckName(const std::string &name);
    // The question shown for a name with a forbidden character.
    static std::string Message();
};
