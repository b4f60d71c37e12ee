#include "store/QelStepData.h"

#include "store/ExpressDictionary.h"
#include "store/Population.h"

#include <unistd.h>

#include <climits>

namespace {
const char no_dictionary[] = "словарь схемы данных не загружен";
}

CqelStepData::CqelStepData() = default;
CqelStepData::~CqelStepData() = default;

void CqelStepData::SetDictionaryFolder(const std::string &folder)
{
    dictionary_folder_ = folder;
}

bool CqelStepData::LoadDictionary(const std::string &name)
{
    return Fail(name, no_dictionary);
}

bool CqelStepData::LoadDictionaryText(std::string_view, const std::string &source)
{
    return Fail(source, no_dictionary);
}

bool CqelStepData::LoadFromFile(const std::string &path, bool, bool)
{
    return Fail(path, no_dictionary);
}

bool CqelStepData::LoadFromText(std::string_view, const std::string &source)
{
    return Fail(source, no_dictionary);
}

bool CqelStepData::SaveToFile(const std::string &path, bool)
{
    return Fail(path, no_dictionary);
}

std::string CqelStepData::SaveToText(const std::string &)
{
    return {};
}

CqelInstance *CqelStepData::CreateInstanceBN(const std::string &, bool, bool)
{
    return nullptr;
}

bool CqelStepData::PutAttrBN(CqelInstance *, const std::string &, const CqelValue &)
{
    return false;
}

bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, CqelValue &) const
{
    return false;
}
bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, int &) const
{
    return false;
}
bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, bool &) const
{
    return false;
}
bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, std::string &) const
{
    return false;
}
bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, CqelInstance *&) const
{
    return false;
}
bool CqelStepData::GetAttrBN(CqelInstance *, const std::string &, CqelAggr &) const
{
    return false;
}

bool CqelStepData::GetEntityExtentBN(const std::string &, CqelAggr &out) const
{
    out.Clear();
    return false;
}

bool CqelStepData::IsKindOfBN(const CqelInstance *, const std::string &) const
{
    return false;
}

bool CqelStepData::DeleteInstance(CqelInstance *, bool, bool)
{
    return false;
}

std::size_t CqelStepData::GetInstanceCount() const
{
    return 0;
}

std::size_t CqelStepData::MemoryUsage() const
{
    return 0;
}

std::string CqelStepData::ProgramFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool CqelStepData::Fail(const std::string &path, const std::string &reason)
{
    last_error_ = StoreError{path, 0, 0, reason};
    return false;
}
