#pragma once

#include "store/StoreProgress.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CVorlinDoc;
class CqelStepData;

// The document file: the store population a save writes from the document
// and an open rebuilds it from. Both load the dictionary first; an open reads
// the file into a store of its own and touches the document only once the
// file has been read, so an unreadable file leaves the document as it was.
class CDocumentFile
{
public:
    static constexpr const char *dictionary_name = "Express_data_shema";
    static constexpr const char *dictionary_error = "Ошибка загрузки словаря  схемы данных";
    static constexpr const char *lonely_reference_question =
        "Бах, найдена одинокая ссылка! Нажмите \"Отмена\", чтобы перейти к сироте. Нажмите \"ОК\", "
        "чтобы продолжить сохранение.";
    static constexpr const char *pointless_reference_question =
        "У сущности найдена ссылка-атрибут, которая ни на что не указывает! Нажмите \"Отмена\", чтобы "
        "перейти к сущности. Нажмите \"ОК\", чтобы продолжить сохранение.";

    // The share of an open's progress that reading the file takes, the part
    // that progress can stop.
    static constexpr double read_share = 0.6;

    // Asked before a save replaces the document's own file that another
    // program has written since it was opened or saved here.
    static std::string ChangedOnDiskQuestion(const std::string &path);

    // Empties the undo history and the trash, then writes every object.
    // False, with the file untouched, when the dictionary cannot be loaded,
    // the person keeps a file another program changed, cancels at a
    // page-reference question or the write fails.
    // progress hears how far it has come; it cannot stop a save.
    static bool Save(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress = {});

    // The text a save would write, for a copy of the document elsewhere:
    // no question is asked, and the undo history, the trash, the document's
    // store and its file stay as they were. Nothing (error says why) when
    // the dictionary cannot be loaded or does not take every value.
    static std::optional<std::string> CopyText(CVorlinDoc &doc, const std::string &file_name,
                                               std::string &error);

    // Resets the document and fills it from the file, name lists included.
    // False, with the document unchanged, when the dictionary or the file
    // cannot be read (the person is told why) or when progress stops the
    // reading (told nothing). What had to be left out or put right is shown
    // to the person, or with left_out given, put there instead, one line per
    // object or value (empty for a whole document).
    static bool Open(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress = {},
                     std::vector<std::string> *left_out = nullptr);

    // The part of Open after the file has been read: resets the document,
    // makes store its store and rebuilds the objects from it, reporting
    // what had to be left out as Open does.
    static void Adopt(CVorlinDoc &doc, std::unique_ptr<CqelStepData> store,
                      const StoreProgress &progress = {}, std::vector<std::string> *left_out = nullptr);
};
