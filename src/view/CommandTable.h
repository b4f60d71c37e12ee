#pragma once

#include <functional>
#include <unordered_map>

// What a menu item or toolbar button shows for a command.
struct CommandState
{
    bool enabled = false;
    bool checked = false;

    bool operator==(const CommandState &) const = default;
};

// The commands a part of the editor handles, by command id, each with the
// rule that enables and checks its menu item. The window asks the table and
// knows no rules of its own; a command nobody registered stays disabled.
class CommandTable
{
public:
    using Handler = std::function<void()>;
    using Update = std::function<CommandState()>;

    // A command without an update rule is always enabled and never checked.
    // Registering an id again replaces its entry.
    void Add(int id, Handler handler, Update update = {});

    bool Has(int id) const { return entries.count(id) != 0; }
    // Runs the command when it is registered and enabled; false otherwise.
    bool Execute(int id) const;
    CommandState State(int id) const;

private:
    struct Entry
    {
        Handler handler;
        Update update;
    };
    std::unordered_map<int, Entry> entries;
};
