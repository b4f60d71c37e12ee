/*
 * Builds C++ text for one entity: handle declarations or the look-ups that fill those handles.
 * Both kinds first pass CanGenerate, which shows a message and stops the work when a name is
 * missing, then take the attributes from AttributeNames in the same order. The copy methods put
 * the finished text on the clipboard.
 */
#include "export/ApiSnippets.h"

#include "model/Connector.h"
#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "symbols/Entity.h"

namespace {

// Counts characters, not UTF-8 bytes, so that names with Cyrillic letters still line up.
long Length(const std::string &text)
{
    return static_cast<long>(CodePointCount(text));
}

} // namespace

std::vector<std::string> ApiSnippets::AttributeNames(const CEntity &entity)
{
    // Inheritance lines from a supertype are not attributes: their empty
    // names would only give handles named after the bare prefix.
    std::vector<std::string> names;
    // The start test leaves out lines that are attached to the entity by their other end.
    for (const CConnector *line : entity.attached_lines)
        if (line != nullptr && line->kind == 'N' && line->start_rect == &entity)
            names.push_back(line->name);
    return names;
}

bool ApiSnippets::CanGenerate(const CEntity &entity)
{
    if (entity.api_var.empty()) {
        AppUserInterface().MessageBox("Переменная в API не определена для сущности!", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (entity.prefix.empty()) {
        AppUserInterface().MessageBox("Префикс для аттрибутов не определен.", MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

std::string ApiSnippets::Fill(long width)
{
    // Names longer than the column give a negative width, which must not reach the string
    // constructor, where it would turn into a huge size.
    return width > 0 ? std::string(width, ' ') : std::string();
}

std::optional<std::string> ApiSnippets::Header(const CEntity &entity)
{
    if (!CanGenerate(entity))
        return std::nullopt;
    std::string text = "CqelEntity* " + entity.api_var + ";\r\n";
    for (const std::string &attribute : AttributeNames(entity))
        text += "CqelAttr*    " + entity.prefix + "_" + attribute + ";\r\n";
    return text;
}

std::optional<std::string> ApiSnippets::Source(const CEntity &entity)
{
    if (!CanGenerate(entity))
        return std::nullopt;
    // The second argument starts after 43 characters: a 6-character variable, the comma, 34 blanks
    // and 2 more.
    std::string text = "CHECK_ZERO_ATTR(" + entity.api_var + "," + Fill(40 - Length(entity.api_var)) +
                       "  m_data->GetEntityBN(\"" + entity.name + "\"));\r\n";
    // Aligned with the line above: the underscore takes one of its two fixed blanks, so "p" and
    // "height" give 1+1+6+1+33+1 = 43.
    for (const std::string &attribute : AttributeNames(entity))
        text += "CHECK_ZERO_ATTR(" + entity.prefix + "_" + attribute + "," +
                Fill(40 - Length(entity.prefix) - Length(attribute)) + " m_data->GetAttrDefinition(" +
                entity.api_var + ", \"" + attribute + "\"));\r\n";
    return text;
}

bool ApiSnippets::CopyHeader(const CEntity &entity)
{
    const std::optional<std::string> text = Header(entity);
    return text && AppUserInterface().SetClipboardText(*text);
}

bool ApiSnippets::CopySource(const CEntity &entity)
{
    const std::optional<std::string> text = Source(entity);
    return text && AppUserInterface().SetClipboardText(*text);
}
