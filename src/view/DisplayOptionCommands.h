#pragma once

class CVorlinView;

// The commands that flip a display option or a program-wide mode, each with
// its check mark: "Ортогональные соединители" (also the toolbar's "Только
// ортогональные линии"), "Автораспределение соединений", the identifiers
// and page numbers of the "Вид" menu and the options of "Новые фичи". The
// document's options need a document.
class CDisplayOptionCommands
{
public:
    static void Register(CVorlinView &view);
};
