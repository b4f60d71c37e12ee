#pragma once

#include <string>

// The user profile (settings that outlive a session), as integers by section
// and key. The application backs it with QSettings; until then, and in
// tests, an in-memory profile is used.
class Profile
{
public:
    virtual ~Profile() = default;
    virtual int GetProfileInt(const std::string &section, const std::string &key, int default_value) = 0;
    virtual void WriteProfileInt(const std::string &section, const std::string &key, int value) = 0;
};

Profile &AppProfile();
void SetAppProfile(Profile *profile); // null restores the in-memory one
