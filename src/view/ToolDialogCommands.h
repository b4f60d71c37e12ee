#pragma once

class CVorlinDoc;
class CVorlinView;
struct PageMargins;

// The commands that open the tool and settings dialogs: the two searches,
// the identifier list, the groups, the view settings, the page setup and
// the schema name. Each returns true when its dialog was confirmed.
class ToolDialogCommands
{
public:
    // Adds them to the view's command table, enabled while the view has a
    // document. The page margins live with the registration, one set per view.
    static void Register(CVorlinView &view);

    // "Поиск ENTITY" (SEARCH_OBJECTS) and the attribute search: on "Перейти"
    // the box found becomes the only selected one and is brought into the
    // window at zoom 1.0. In every case the check
    // boxes and the history stay with the document and max_eid is counted
    // again from the identifiers in use.
    static bool SearchObjects(CVorlinView &view, int mode);
    // "Идентификаторы".
    static bool EditIdentifiers(CVorlinView &view);
    // "Настроить группы".
    static bool EditGroups(CVorlinDoc &doc);
    // "Настройка вида объектов".
    static bool EditViewSettings(CVorlinView &view);
    // "Настройки страницы".
    static bool PageSetup(CVorlinView &view, PageMargins &margins);
    // "Параметры схемы".
    static bool SchemaName(CVorlinDoc &doc);

private:
    static void RecountMaxEid(CVorlinDoc &doc);
};
