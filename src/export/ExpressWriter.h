#pragma once

#include <string>

class CConstruct;
class CEntity;
class CNormal;
class CVorlinDoc;

// The diagram as the text of an EXPRESS schema (UTF-8; the archive turns it
// into Windows-1251). Boxes write their blocks in list order; notes, simple
// types and page references write none.
class ExpressWriter
{
public:
    static std::string Write(const CVorlinDoc &doc);

    static std::string EntityBlock(const CEntity &entity);
    static std::string DefinedTypeBlock(const CEntity &type);
    static std::string ConstructBlock(const CConstruct &construct);
    // One attribute, or the underlying type of a defined type; ends with CR LF.
    static std::string AttributeText(const CNormal &line);

private:
    static std::string SupertypeList(const CEntity &entity);
};
