/*
 * Keeps handlers by command id and runs one only if its update rule, asked again at the moment of
 * the call, enables it.
 */
#include "view/CommandTable.h"

#include <utility>

void CommandTable::Add(int id, Handler handler, Update update)
{
    entries[id] = Entry{std::move(handler), std::move(update)};
}

bool CommandTable::Execute(int id) const
{
    const auto it = entries.find(id);
    if (it == entries.end() || !State(id).enabled)
        return false;
    it->second.handler();
    return true;
}

CommandState CommandTable::State(int id) const
{
    const auto it = entries.find(id);
    // An unregistered id gets the default state, disabled and unchecked.
    if (it == entries.end())
        return {};
    if (!it->second.update)
        return {true, false};
    return it->second.update();
}
