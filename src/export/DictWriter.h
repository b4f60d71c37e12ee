#pragma once

#include <set>
#include <string>

class CBaseRect;
class CEntity;
class CNormal;
class CVorlinDoc;

// The DICT dictionary text: entities, complex types and attributes with
// their numeric identifiers (UTF-8; the archive writes Windows-1251).
class DictWriter
{
public:
    static std::string Write(const CVorlinDoc &doc);

    // The id of an attribute of the same name on a supertype of the entity,
    // searched depth first; 0 when there is none.
    static int RedeclaredId(const CEntity &entity, const std::string &name);
    // What an attribute's end box finally is: "instance <id>", "select",
    // "enumeration", a simple type's name in lower case, or empty.
    static std::string TargetWord(const CBaseRect *end_box);

private:
    static int RedeclaredIn(const CEntity &entity, const std::string &name,
                            std::set<const CBaseRect *> &seen);
    static std::string EntityLine(const CEntity &entity);
    static std::string AttributeLine(const CNormal &line);
};
