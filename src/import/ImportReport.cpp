/*
 * Builds the one-line Russian summary of an import from the stored counts; it computes nothing
 * itself, so they must be filled before the call, and left_out is not mentioned.
 */
#include "import/ImportReport.h"

std::string ImportReport::Summary() const
{
    return "Сущностей: " + std::to_string(entities) +
           ", определённых типов: " + std::to_string(defined_types) + ", SELECT: " + std::to_string(selects) +
           ", ENUMERATION: " + std::to_string(enumerations) +
           ", простых типов: " + std::to_string(simple_types) + ", атрибутов: " + std::to_string(attributes) +
           ", наследований: " + std::to_string(inheritances) +
           ", пар страничных ссылок: " + std::to_string(page_references) +
           ", страниц: " + std::to_string(pages) + ".";
}
