#pragma once

#include "platform/Profile.h"

#include <QSettings>

// The user profile on QSettings: on Linux the file
// ~/.config/VorlinOptions/Vorlin++.conf, one group per section.
class QtProfile : public Profile
{
public:
    static constexpr const char *ORGANIZATION = "VorlinOptions";
    static constexpr const char *APPLICATION = "Vorlin++";

    // A read-only profile gives the person's settings and ignores writes: a
    // command-line run leaves them as they were.
    enum class Access
    {
        ReadWrite,
        ReadOnly,
    };

    explicit QtProfile(Access access = Access::ReadWrite);

    int GetProfileInt(const std::string &section, const std::string &key, int default_value) override;
    void WriteProfileInt(const std::string &section, const std::string &key, int value) override;

    // Writes pending values to the file now; true when that worked.
    bool Flush();

private:
    QSettings settings;
    Access access;
};
