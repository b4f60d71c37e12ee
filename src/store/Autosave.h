#pragma once

#include "platform/FileLock.h"
#include "store/RecoveryFile.h"

#include <cstddef>
#include <string>
#include <vector>

class CVorlinDoc;
class Profile;

// Recovery copies of the document while it holds unsaved changes, so that
// a later start can give back what an editor that died had not saved.
//
// Each running editor owns a session in the recovery folder: a lock file it
// holds while it lives, the copy "<session>.qelb" and its record
// "<session>.info" naming the document's own file. A copy whose lock nobody
// holds was left by an editor that died, and is offered at the next start.
// The copy is written through the same atomic writer as a save and never
// touches the document's own file; writing it asks nothing.
class CAutosave
{
public:
    // Profile key of section "Settings": seconds between two copies, 0 for
    // none.
    static constexpr const char *interval_key = "AutoSaveSeconds";
    static constexpr int default_interval = 120;
    static int Interval(Profile &profile);

    CAutosave() = default;
    // Gives up the session; a copy that still holds unsaved changes stays
    // and is offered at the next start.
    ~CAutosave();

    CAutosave(const CAutosave &) = delete;
    CAutosave &operator=(const CAutosave &) = delete;

    // Makes the folder and the session in it. False (Error() says why) when
    // the folder cannot be used: no copies are written then.
    bool Start(const std::string &folder);

    // The copies of editors that died, newest first, each locked for this
    // editor until it is restored, discarded or let go.
    std::vector<CRecoveryFile> FindOrphans();

    // The timer: writes the copy when the document holds changes the copy
    // lacks, removes it when the document holds none. False (Error()) when
    // the copy could not be written.
    bool Tick(CVorlinDoc &doc);
    // The document was saved or its changes given up: the copy goes.
    void Forget();

    // Opens the copy as the unsaved document it was, with its original file
    // name. This session's copy takes its place: once that is written the
    // orphan is deleted. False when the copy cannot be opened (the person
    // is told why; the orphan stays).
    bool Restore(CVorlinDoc &doc, CRecoveryFile &orphan);

    const std::string &Folder() const { return folder_; }
    const std::string &CopyPath() const { return copy_path_; }
    const std::string &Error() const { return error_; }

private:
    bool WriteFile(const std::string &path, const std::string &text);
    bool Fail(const std::string &why);

    std::string folder_;
    FileLock lock_;
    std::string copy_path_;
    std::string record_path_;
    bool written_ = false;
    std::size_t written_data_ = 0; // hash of the data section last written
    std::string written_record_;
    std::string error_;
};
