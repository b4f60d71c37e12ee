#pragma once

#include <optional>
#include <string>
#include <vector>

class CEntity;

// C++ fragments that reach an entity and its attributes through the data
// library at run time: declarations for a header and look-ups for a source
// file. The entity's api_var holds the entity handle, its prefix is the
// stem of the attribute handles.
class ApiSnippets
{
public:
    // The fragment, or nothing after telling the person what is missing.
    static std::optional<std::string> Header(const CEntity &entity);
    static std::optional<std::string> Source(const CEntity &entity);

    // The fragment put on the clipboard; false when nothing was copied.
    static bool CopyHeader(const CEntity &entity);
    static bool CopySource(const CEntity &entity);

    // Names of the attribute lines that start at the entity, in list order.
    static std::vector<std::string> AttributeNames(const CEntity &entity);

private:
    static bool CanGenerate(const CEntity &entity);
    static std::string Fill(long width);
};
