#pragma once

#include "view/IdentType.h"

#include <string>
#include <vector>

class CVorlinDoc;

// Modes of the search dialog.
constexpr int SEARCH_OBJECTS = 0;    // "Поиск сущностей"
constexpr int SEARCH_ATTRIBUTES = 1; // "Поиск атрибутов"

// A candidate of the search list: the box it stands for, and the text of its
// first column. An attribute row stands for its entity: item carries the
// entity's name and page and the attribute line's identifier.
struct SearchRow
{
    CIdentType item;
    std::string text;
};

// The fields of the search dialog.
struct EntSearchFields
{
    int mode = SEARCH_OBJECTS;
    std::vector<SearchRow> rows; // every candidate of the mode, in document order
    std::string text;            // the search text
    bool show_entities = true;
    bool show_types = false;
    bool show_links = false;
    std::vector<std::string> history;
    int chosen = -1; // after "Перейти": the index in boxes of the box chosen
};

// The candidates of the mode and the document's check boxes and history.
EntSearchFields MakeEntSearchFields(const CVorlinDoc &doc, int mode);

// The rows the list shows for the search text and the check boxes, as
// indexes into rows, ordered by their text. The text must occur in a row's
// text as typed (case counts); an empty text matches every row.
std::vector<int> ShownSearchRows(const EntSearchFields &fields);

// The "ID" column: empty for the boxes that have no identifier (defined and
// constructed types, page references).
std::string SearchIdText(const SearchRow &row);

// "Перейти" with row (an index into rows) selected: remembers the row's
// text and the box chosen. False with no row (-1): the dialog stays.
bool ChooseSearchRow(EntSearchFields &fields, int row);
// "Отмена": the selected row's text is remembered all the same.
void CancelSearch(EntSearchFields &fields, int row);

// "Сохранить": asks for a CSV file and writes one line "name;page" per row
// in the order given (the list's), Windows-1251 with a line feed after each.
// False when cancelled or not written (the person is told why).
bool SaveSearchList(const EntSearchFields &fields, const std::vector<int> &rows);
// The text of that file, before it becomes Windows-1251.
std::string SearchListCsv(const EntSearchFields &fields, const std::vector<int> &rows);
