#pragma once

// Program-wide options: one copy for the whole program, read by the view and
// the drawing code. The first two are not stored; the other three are read
// from the profile when the document is built and written back when it goes.
inline bool orthogonal_mode = true;
inline bool auto_distribute = false;
inline bool show_page_num = false;
inline bool show_obj_id = false;
inline bool new_select_color = true;
