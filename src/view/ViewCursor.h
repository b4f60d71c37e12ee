#pragma once

// The cursors the view shows over the diagram. The window turns each into a
// cursor of its platform: the standard shapes, or a drawn cursor of its own
// for the tools (the resource name is in a comment).
enum class ViewCursor
{
    Arrow,
    SizeVertical,     // top and bottom handles
    SizeHorizontal,   // left and right handles
    SizeDiagonalDown, // top-left and bottom-right handles
    SizeDiagonalUp,   // bottom-left and top-right handles
    SizeAll,          // moving boxes
    Zoom,             // cursor_zoom: "Увеличить фрагмент" is armed
    Box,              // cursor_box: the note and entity tools
    Simple,           // cursor_simple
    Construct,        // cursor_construct
    DefinedType,      // cursor_defined_type
    PageRef,          // cursor_page_ref
    Line,             // cursor_line: the relationship tools
    AddNode,          // cursor_add_node
    AddNodeOnLine,    // cursor_add_node_on_line
    DeleteNode,       // cursor_delete_node
    DeleteNodeOnNode, // cursor_delete_node_on_node
    NodeHover,        // cursor_node_hover: over a node of the current line
    Oneof,            // cursor_oneof
    Split,            // cursor_split
    Join,             // cursor_join
};
