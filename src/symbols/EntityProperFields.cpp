/*
 * Supplies the entity dialog with its order list and checks its name on OK. The list asks for the
 * line at each position in turn, so entries follow my_pos and not the order in which lines were
 * attached.
 */
#include "symbols/EntityProperFields.h"

#include "model/Connector.h"
#include "model/NameRule.h"
#include "platform/UserInterface.h"
#include "symbols/Entity.h"

#include <algorithm>

namespace {

// The first line of the mode's set at position pos, or null for a gap.
const CConnector *LineAt(const CEntity &entity, int mode, int pos)
{
    for (const CConnector *line : entity.attached_lines) {
        if (line->my_pos != pos)
            continue;
        // An entity starts its attribute lines but ends the inheritance lines to its supertypes,
        // so the end tested differs by mode.
        if (mode == ORDER_ATTRIBUTES && line->kind == 'N' && line->start_rect == &entity)
            return line;
        if (mode == ORDER_PARENTS && line->kind == 'I' && line->end_rect == &entity)
            return line;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> EntityOrderList(const CEntity &entity, int mode)
{
    std::vector<std::string> entries;
    const int count = mode == ORDER_ATTRIBUTES ? entity.normal_max : entity.inherit_max;
    // With normal_max 3 and no line at 1, the two entries come from positions 0 and 2, so an
    // entry's index can differ from its my_pos.
    for (int pos = 0; pos < count; ++pos) {
        const CConnector *line = LineAt(entity, mode, pos);
        if (!line)
            continue;
        if (mode == ORDER_ATTRIBUTES)
            entries.push_back(line->name);
        else if (line->start_rect)
            entries.push_back(line->start_rect->name);
    }
    return entries;
}

bool AcceptEntityProper(EntityProperFields &fields)
{
    if (!CNameRule::CheckName(fields.name))
        return false;
    if (std::ranges::find(fields.used_names, fields.name) != fields.used_names.end()) {
        AppUserInterface().MessageBox("Сущность с таким именем уже существует", MB_OK);
        return false;
    }
    fields.used_names.push_back(fields.name);
    return true;
}
