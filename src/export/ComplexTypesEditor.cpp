/*
 * Edits a private copy of the document's complex types on behalf of a dialog. EditComplexTypes
 * builds the editor, lets the dialog call the button methods, and commits the copy only after OK.
 * Add and Change run a second dialog for the components, and SaveWs writes the copy, not the
 * document's list, to a text file. Entries gives the rows to show, each with the index the button
 * methods expect.
 */
#include "export/ComplexTypesEditor.h"

#include "export/CmplxItemFields.h"
#include "export/ExportArchive.h"
#include "export/NameOrder.h"
#include "export/TextList.h"
#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "platform/UserInterface.h"
#include "store/QelStepData.h"

#include <algorithm>

ComplexTypesEditor::ComplexTypesEditor(CVorlinDoc &doc) : doc_(doc), working_(doc.complex_types) {}

bool ComplexTypesEditor::EditComplexTypes(CVorlinDoc &doc)
{
    ComplexTypesEditor editor(doc);
    if (!AppUserInterface().RunDICTProper(editor))
        return false;
    editor.Commit();
    return true;
}

std::vector<ComplexTypesEditor::Entry> ComplexTypesEditor::Entries() const
{
    std::vector<Entry> entries;
    // An entry with id 7 and components wall and door reads "7  wall+door". The index is taken
    // before sorting, so a row still leads to its own complex type wherever the sort puts it.
    for (std::size_t i = 0; i < working_.size(); ++i)
        entries.push_back({std::to_string(working_[i].id) + "  " + TextList::Join(working_[i].comp_list, "+"),
                           static_cast<int>(i)});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return NameOrder::Less(a.text, b.text); });
    return entries;
}

std::vector<std::string> ComplexTypesEditor::EntityNames() const
{
    std::vector<std::string> names;
    for (const CBaseRect *box : doc_.boxes)
        if (box != nullptr && box->kind == 'a')
            names.push_back(box->name);
    return names;
}

bool ComplexTypesEditor::Add()
{
    CmplxItemFields fields;
    fields.available = EntityNames();
    fields.max_id_enabled = true;
    if (!AppUserInterface().RunCmplxItem(fields))
        return false;
    CComplexType complex;
    // The number is taken only after the inner dialog is confirmed, so cancelling that one costs
    // nothing. With max_eid at 12 the new type gets 12 and the counter moves to 13; without the
    // option the id keeps its default.
    if (fields.max_id)
        complex.id = doc_.max_eid++;
    complex.comp_list = fields.components;
    working_.push_back(std::move(complex));
    return true;
}

bool ComplexTypesEditor::Remove(int index)
{
    if (!Valid(index))
        return false;
    // Taken out first, because the erase below destroys the entry that holds the handle.
    CqelInstance *instance = working_[static_cast<std::size_t>(index)].instance;
    if (instance != nullptr && doc_.store) {
        doc_.store->DeleteInstance(instance);
        // The document's own list still holds the handle until OK; it must
        // not outlive the instance, or a cancel followed by a second removal
        // would delete it twice.
        for (CComplexType &complex : doc_.complex_types)
            if (complex.instance == instance)
                complex.instance = nullptr;
    }
    // Later entries move down by one, so indexes from an earlier Entries() call no longer fit and
    // the list has to be read again.
    working_.erase(working_.begin() + index);
    return true;
}

bool ComplexTypesEditor::Change(int index)
{
    if (!Valid(index))
        return false;
    CComplexType &complex = working_[static_cast<std::size_t>(index)];
    // The dialog works on its own copy of the components, so a cancel leaves the entry as it was.
    // The id and the store instance stay with the entry either way.
    CmplxItemFields fields;
    fields.available = EntityNames();
    fields.components = complex.comp_list;
    fields.max_id_enabled = false;
    if (!AppUserInterface().RunCmplxItem(fields))
        return false;
    complex.comp_list = fields.components;
    return true;
}

bool ComplexTypesEditor::EditId(int index)
{
    if (!Valid(index))
        return false;
    CComplexType &complex = working_[static_cast<std::size_t>(index)];
    IntegerPromptFields fields;
    fields.value = complex.id;
    if (!AppUserInterface().RunIntegerPrompt(fields))
        return false;
    complex.id = fields.value;
    return true;
}

bool ComplexTypesEditor::SaveWs()
{
    const std::optional<std::string> path = AppUserInterface().ChooseSaveFile(
        ".ws", {{"Файл WS (*.ws)", "*.ws"}, {"Все файлы (*.*)", "*.*"}}, "ws");
    if (!path)
        return false;
    // Saves the working copy, including changes not yet confirmed with OK.
    if (!WriteWsFile(*path, working_)) {
        AppUserInterface().MessageBox("Немогу открыть файл");
        return false;
    }
    return true;
}

void ComplexTypesEditor::Commit()
{
    // Replaces the whole list, so additions, removals and the new order arrive together.
    doc_.complex_types = working_;
    doc_.SetModifiedFlag();
}

std::string ComplexTypesEditor::WsText(const std::vector<CComplexType> &complex_types)
{
    std::string text;
    // One line per complex type, with tabs between the components: "ANDOR( wall", a tab, "door )".
    // Ids are not written.
    for (const CComplexType &complex : complex_types)
        text += "ANDOR( " + TextList::Join(complex.comp_list, "\t") + " )\r\n";
    return text;
}

bool ComplexTypesEditor::WriteWsFile(const std::string &path, const std::vector<CComplexType> &complex_types)
{
    ExportArchive archive;
    archive.WriteString(WsText(complex_types));
    // The detailed reason is dropped here; callers learn only whether the file was written.
    std::string error;
    return archive.SaveToFile(path, error);
}
