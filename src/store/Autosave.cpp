/*
 * Writes a changed document to a recovery copy and picks up the copies that dead sessions left.
 * Start comes first: it takes the lock whose name gives the copy and record paths, and Tick
 * refuses to run without it. Tick compares the data's hash and the record text with those last
 * written and skips the writing when both match; Forget deletes the files and resets that state.
 * Restore loads an orphan from FindOrphans and goes through Tick to secure the document again.
 */
#include "store/Autosave.h"

#include "model/VorlinDoc.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Profile.h"
#include "store/DocumentFile.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char *copy_extension = ".qelb";
constexpr const char *record_extension = ".info";
constexpr const char *lock_extension = ".lock";

// The header names the time of writing; only the data tells whether the
// document changed since the last copy.
std::size_t DataHash(std::string_view text)
{
    // The line break keeps the match to the start of a line. A text without the section is hashed
    // whole.
    const std::size_t data = text.find("\nDATA;");
    return std::hash<std::string_view>()(data == std::string_view::npos ? text : text.substr(data));
}

std::string BaseName(const std::string &path)
{
    return fs::path(path).filename().string();
}

std::string ReadSmallFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int CAutosave::Interval(Profile &profile)
{
    return std::max(0, profile.GetProfileInt("Settings", interval_key, default_interval));
}

CAutosave::~CAutosave()
{
    if (!lock_.Held())
        return;
    // Removed while still locked: after the release another editor could take this file, and it
    // would be deleted under its lock.
    unlink(lock_.Path().c_str());
    lock_.Release();
}

bool CAutosave::Fail(const std::string &why)
{
    error_ = why;
    return false;
}

bool CAutosave::Start(const std::string &folder)
{
    folder_ = folder;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        return Fail("не удалось создать папку " + folder_ + ": " + error.message());
    // The copies are the person's documents in a folder they did not choose:
    // nobody else may read them.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
    // The process id only helps a person reading the folder; the lock
    // tells whether the session is alive.
    if (!lock_.CreateUnique(folder_, std::to_string(getpid()) + "-", lock_extension))
        return Fail(lock_.Error());
    const std::string &lock = lock_.Path();
    // A lock "/r/412-a.lock" gives the session "/r/412-a", and so "/r/412-a.qelb" and
    // "/r/412-a.info".
    const std::string session = lock.substr(0, lock.size() - std::string_view(lock_extension).size());
    copy_path_ = session + copy_extension;
    record_path_ = session + record_extension;
    return true;
}

std::vector<CRecoveryFile> CAutosave::FindOrphans()
{
    std::vector<CRecoveryFile> orphans;
    std::error_code error;
    std::vector<fs::path> sessions;
    // Names are gathered before any session is locked or discarded, since that can change the
    // folder being read. The files of one session count once. A folder that cannot be opened gives
    // an empty list.
    for (const fs::directory_entry &entry : fs::directory_iterator(folder_, error)) {
        fs::path session = entry.path();
        const std::string extension = session.extension().string();
        if (extension != copy_extension && extension != record_extension && extension != lock_extension)
            continue;
        session.replace_extension();
        if (std::find(sessions.begin(), sessions.end(), session) == sessions.end())
            sessions.push_back(session);
    }
    for (const fs::path &session : sessions) {
        const std::string base = session.string();
        if (base + copy_extension == copy_path_)
            continue;
        CRecoveryFile file;
        if (!file.lock.TryLock(base + lock_extension))
            continue; // its editor is alive
        file.copy_path = base + copy_extension;
        file.record_path = base + record_extension;
        if (!fs::is_regular_file(file.copy_path, error)) {
            file.Discard(); // a session that never wrote a copy, or one half removed
            continue;
        }
        // Without its record a copy still holds the edits, only not the name.
        file.ReadRecord(ReadSmallFile(file.record_path));
        if (const std::optional<FileStamp> stamp = FileStamp::Of(file.copy_path))
            file.written = stamp->modified_seconds;
        orphans.push_back(std::move(file));
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const CRecoveryFile &a, const CRecoveryFile &b) { return a.written > b.written; });
    return orphans;
}

bool CAutosave::WriteFile(const std::string &path, const std::string &text)
{
    AtomicFileWriter file;
    if (file.Open(path) && file.Write(text) && file.Commit())
        return true;
    return Fail(file.Error());
}

bool CAutosave::Tick(CVorlinDoc &doc)
{
    if (!lock_.Held())
        return Fail("папка копий для восстановления не открыта");
    if (!doc.modified) {
        Forget();
        return true;
    }
    std::string why;
    const std::optional<std::string> text = CDocumentFile::CopyText(doc, BaseName(doc.path_name), why);
    if (!text)
        return Fail(why);
    const std::size_t data = DataHash(*text);
    const std::string record = CRecoveryFile::RecordText(doc.path_name, doc.disk_stamp);
    // The hash alone is not enough: it outlives Forget, so without written_ a document with the
    // same data as before would pass as written although its copy is gone.
    if (written_ && data == written_data_ && record == written_record_)
        return true;
    // The record first: a copy is never found with another document's name.
    if (record != written_record_) {
        if (!WriteFile(record_path_, record))
            return false;
        // Noted before the copy is tried: if the copy fails, the next Tick need not repeat the
        // record, and Forget still knows there is a file to remove.
        written_record_ = record;
    }
    if (!WriteFile(copy_path_, *text))
        return false;
    written_ = true;
    written_data_ = data;
    return true;
}

void CAutosave::Forget()
{
    if (!written_ && written_record_.empty())
        return;
    // The copy goes first. Stopped in between, this leaves a lone record, which FindOrphans
    // discards; the other order would leave a copy without its name.
    unlink(copy_path_.c_str());
    unlink(record_path_.c_str());
    written_ = false;
    written_record_.clear();
}

bool CAutosave::Restore(CVorlinDoc &doc, CRecoveryFile &orphan)
{
    if (!doc.OnOpenDocument(orphan.copy_path))
        return false;
    // A later save then goes to the original file, and the stamp lets it notice that another
    // program has changed that file since.
    doc.path_name = orphan.original;
    doc.disk_stamp = orphan.original_stamp;
    // Needed before Tick, which takes an unmodified document as having nothing to keep: it would
    // write no copy and return true, and the orphan would be deleted with the only saved edits.
    doc.SetModifiedFlag();
    // If the copy cannot be written the orphan stays, but the document is open, so the result is
    // still true.
    if (Tick(doc))
        orphan.Discard();
    return true;
}
