#pragma once

#include <optional>

// The states of the three lock keys, as the keyboard's lights show them.
struct KeyboardLocks
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    // Read from the X server's keyboard; nothing where the platform does
    // not tell (Wayland, the offscreen platform).
    static std::optional<KeyboardLocks> Read();

    bool operator==(const KeyboardLocks &) const = default;
};
