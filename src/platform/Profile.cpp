#include "platform/Profile.h"

#include <map>
#include <utility>

namespace {

// Settings kept for this run only: the profile of the command line and of tests.
class MemoryProfile : public Profile
{
public:
    int GetProfileInt(const std::string &section, const std::string &key, int default_value) override
    {
        auto it = values_.find({section, key});
        return it == values_.end() ? default_value : it->second;
    }
    void WriteProfileInt(const std::string &section, const std::string &key, int value) override
    {
        values_[{section, key}] = value;
    }

private:
    std::map<std::pair<std::string, std::string>, int> values_;
};

Profile *installed = nullptr;

} // namespace

Profile &AppProfile()
{
    static MemoryProfile memory;
    return installed ? *installed : memory;
}

void SetAppProfile(Profile *profile)
{
    installed = profile;
}
