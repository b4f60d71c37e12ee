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

    QtProfile();

    int GetProfileInt(const std::string &section, const std::string &key, int default_value) override;
    void WriteProfileInt(const std::string &section, const std::string &key, int value) override;

    // Writes pending values to the file now; true when that worked.
    bool Flush();

private:
    QSettings settings;
};
