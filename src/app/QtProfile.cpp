/*
 * Keeps integer settings in one QSettings under "section/key" paths and drops writes when the
 * access is read-only.
 */
#include "app/QtProfile.h"

namespace {

QString KeyPath(const std::string &section, const std::string &key)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

QtProfile::QtProfile(Access access)
    : settings(QString::fromLatin1(ORGANIZATION), QString::fromLatin1(APPLICATION)), access(access)
{
}

int QtProfile::GetProfileInt(const std::string &section, const std::string &key, int default_value)
{
    // A missing key gives an invalid QVariant, whose toInt fails just as it does for text such as
    // "abc". Both fall back to the default, while a stored 0 stays 0.
    const QVariant value = settings.value(KeyPath(section, key));
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : default_value;
}

void QtProfile::WriteProfileInt(const std::string &section, const std::string &key, int value)
{
    if (access == Access::ReadWrite)
        settings.setValue(KeyPath(section, key), value);
}

bool QtProfile::Flush()
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}
