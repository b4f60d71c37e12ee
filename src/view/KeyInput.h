#pragma once

// Key codes of the keys the view handles (the values of Win32's virtual keys).
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;

// One key press as the view takes it. Keys without a code above arrive as 0.
struct KeyInput
{
    int key = 0;
    bool shift = false;
    bool ctrl = false;
};
