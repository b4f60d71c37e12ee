#pragma once

// Values of the view's `tool`: the editing tool chosen, or the drag under way.
constexpr int TOOL_NONE = 0;
constexpr int TOOL_NOTE = 1;
constexpr int TOOL_ENTITY = 2;
constexpr int TOOL_SIMPLE = 3;
constexpr int TOOL_CONSTRUCT = 4;
constexpr int TOOL_BOX_DRAG = 5;
constexpr int TOOL_RUBBER_BAND = 6;
constexpr int TOOL_MANDATORY_ATTR = 7;
constexpr int TOOL_OPTIONAL_ATTR = 8;
constexpr int TOOL_INHERIT = 9;
constexpr int TOOL_DEFINED_TYPE = 10;
constexpr int TOOL_PAGE_REF = 11;
constexpr int TOOL_NODE_DRAG = 12;
constexpr int TOOL_LABEL_DRAG = 13;
constexpr int TOOL_ADD_NODE = 14;
constexpr int TOOL_DELETE_NODE = 15;
constexpr int TOOL_ONEOF = 16;
constexpr int TOOL_SPLIT = 18; // "Восстановить связь"
constexpr int TOOL_JOIN = 19;  // "Разорвать связь"

// The tools that draw a relationship line point by point.
constexpr bool IsLineTool(int tool)
{
    return tool == TOOL_MANDATORY_ATTR || tool == TOOL_OPTIONAL_ATTR || tool == TOOL_INHERIT ||
           tool == TOOL_ONEOF;
}
