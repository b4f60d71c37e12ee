#pragma once

#include <string>
#include <string_view>
#include <vector>

class CBaseRect;
class CConstruct;
class CEntity;
class CNormal;
class CVorlinDoc;

// The HTML documentation set: a frameset, a list page with a link to every
// type and entity, and a data page with the schema text marked up. Texts are
// UTF-8; only the data page declares its code page (Windows-1251).
// Names, descriptions, derivations and API variables are escaped, so that
// a diagram's texts cannot add markup or script to the pages.
class HtmlWriter
{
public:
    // base: the chosen file's name without folder and extension.
    static std::string Frameset(const std::string &base);
    static std::string ListPage(const CVorlinDoc &doc, const std::string &base);
    static std::string DataPage(const CVorlinDoc &doc);

    // For the chosen file F: F's name without folder and extension, and the
    // list and data pages beside F ("<folder>/<base>_list.html").
    static std::string PageBase(const std::string &file);
    static std::string ListPagePath(const std::string &file);
    static std::string DataPagePath(const std::string &file);
    // Writes the list and the data page for F; false with the reason when
    // either cannot be written (a page already written stays).
    static bool WritePages(const CVorlinDoc &doc, const std::string &file, std::string &error);

    static std::string EntityBlock(const CEntity &entity);
    static std::string DefinedTypeBlock(const CEntity &type);
    static std::string ConstructBlock(const CConstruct &construct);
    static std::string AttributeText(const CNormal &line);

    // &, <, > and " as character references.
    static std::string Escape(std::string_view text);
    // RRGGBB, upper case, of a COLORREF.
    static std::string Color(unsigned colorref);
    // A data-page link to a name.
    static std::string Link(std::string_view name);

private:
    // The page beside the chosen file: its folder, its base and the suffix.
    static std::string PagePath(const std::string &file, const char *suffix);
    // The list-page links of the boxes, sorted by name without regard to case.
    static std::string ListLinks(std::vector<const CBaseRect *> boxes, const std::string &base);
    static std::string SupertypeList(const CEntity &entity);
};
