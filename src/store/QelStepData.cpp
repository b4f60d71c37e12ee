/*
 * Keeps a data dictionary and one population of typed instances, fills the population from STEP
 * text, writes it back and answers attribute queries on instance handles. A dictionary has to be
 * loaded first, since a population refers to it for its whole life. Loads build a new object
 * beside the current one and swap it in only when reading succeeds, so a failed load changes
 * nothing but the last error. Attribute calls check that the handle belongs to the current
 * population, turn the attribute name into an index and then go to the population's slots.
 */
#include "store/QelStepData.h"

#include "platform/AtomicFileWriter.h"
#include "store/ExpressDictionary.h"
#include "store/ExpressReader.h"
#include "store/Population.h"
#include "store/StepReader.h"
#include "store/StepWriter.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>

namespace {

const char no_dictionary[] = "словарь схемы данных не загружен";

// Asks for huge pages under the whole 2 MiB pages of a buffer large enough
// for them (on a smaller one the last huge page, resident whole, would cost
// more memory than the faults it saves), or takes the advice back. Only
// advice; the memory stays the buffer's own either way.
void AdviseWholeHugePages(const void *data, std::size_t bytes, int advice)
{
    constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;
    // Below 8 MiB nothing is advised. Setting and taking back the advice both pass through this
    // test, so they cover the same blocks.
    if (bytes < 4 * huge_page)
        return;
    // The start is rounded up and the end down, so the advice never reaches memory outside the
    // buffer. A 10 MiB buffer at address 3 MiB ends at 13 MiB and gets the advice from 4 to 12
    // MiB.
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + huge_page - 1) & ~(huge_page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(huge_page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, advice);
}

// Room for a file's bytes, taken as the kernel gives it: no zero fill, and
// huge pages for a large file, whose first touch would otherwise cost a page
// fault every 4 KiB.
class FileBytes
{
public:
    FileBytes() = default;
    // The object owns its block through a raw pointer, so a copy would free the same block twice.
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;
    ~FileBytes() { Release(); }

    // The view points into the buffer and dies with it or with the next Reserve that has to move
    // the bytes.
    std::string_view View() const { return {data_, size_}; }
    char *End() { return data_ + size_; }
    std::size_t Room() const { return capacity_ - size_; }
    // Counts bytes already written at End(); count must not exceed Room().
    void Grow(std::size_t count) { size_ += count; }
    // At least count bytes of room after what is held.
    void Reserve(std::size_t count)
    {
        if (count <= Room())
            return;
        // At least doubling the capacity keeps the total copying linear when the buffer has to
        // grow repeatedly. A first request for 10,000,001 bytes takes the huge branch and is
        // rounded up to 2442 pages, 10,002,432 bytes.
        const std::size_t wanted = std::max(size_ + count, capacity_ * 2);
        // Release repeats this test on capacity_ to choose the matching form of delete. Rounding
        // only raises sizes that are already at or above the limit, so both tests agree; a change
        // to one must be made in the other.
        const bool huge = wanted >= huge_page;
        // Whole pages, not whole huge pages: the huge pages go where they fit.
        const std::size_t capacity = huge ? (wanted + page - 1) / page * page : wanted;
        // The allocation comes before anything is given up: if it throws, the old block and its
        // bytes are still intact.
        auto *data =
            static_cast<char *>(huge ? ::operator new(capacity, alignment) : ::operator new(capacity));
        if (huge)
            AdviseWholeHugePages(data, capacity, MADV_HUGEPAGE);
        // On the first call data_ is null, and memcpy must not be given a null pointer even for
        // zero bytes.
        if (size_ > 0)
            std::memcpy(data, data_, size_);
        Release();
        data_ = data;
        capacity_ = capacity;
    }

private:
    static constexpr std::size_t huge_page = std::size_t{2} << 20;
    static constexpr std::size_t page = 4096;
    static constexpr std::align_val_t alignment{page};

    // Leaves the members as they were, so a caller must overwrite them at once or be the
    // destructor. With nothing allocated it deletes a null pointer, which does nothing.
    void Release()
    {
        if (capacity_ >= huge_page) {
            // The advice stays with the addresses: small blocks the heap
            // hands out there later would each hold a huge page.
            AdviseWholeHugePages(data_, capacity_, MADV_NOHUGEPAGE);
            ::operator delete(data_, alignment);
        } else {
            ::operator delete(data_);
        }
    }

    char *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Reads a whole file into one buffer; false with the reason.
bool ReadWholeFile(const std::string &path, FileBytes &out, std::string &reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("не удалось открыть файл: ") + std::strerror(errno);
        return false;
    }
    struct stat info;
    // The check is made on the open descriptor, so it describes the very file that will be read
    // even if the path is renamed meanwhile.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "это не обычный файл";
        close(fd);
        return false;
    }
    // Offsets and lengths in a slot word have 32 bits each, so text of 4 GiB or more could not be
    // addressed there.
    if (static_cast<unsigned long long>(info.st_size) >= std::numeric_limits<std::uint32_t>::max()) {
        reason = "файл слишком велик";
        close(fd);
        return false;
    }
    // One byte more than the file holds, so that the end of the file shows
    // as a short read instead of a full buffer, which would have to grow
    // (and be copied whole) just to learn that nothing follows.
    out.Reserve(static_cast<std::size_t>(info.st_size) + 1);
    // Only a read of 0 bytes ends the loop, as read may return less than was asked for. For a
    // 100-byte file the buffer has 101 bytes: the first read can bring 100, and the second finds
    // one byte of room and returns 0.
    for (;;) {
        if (out.Room() == 0)
            out.Reserve(65536); // the file may have grown since fstat
        const ssize_t got = read(fd, out.End(), out.Room());
        // A signal that arrives before any data is no failure; the read is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::string("не удалось прочитать файл: ") + std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0)
            break;
        out.Grow(static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}

bool FileExists(const std::string &path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts, while a directory of that
    // name does not.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string BaseName(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    // Local time without a zone offset. The text has 19 characters for a four-digit year and fits
    // the buffer with its terminator.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

CqelStepData::CqelStepData() = default;

CqelStepData::~CqelStepData()
{
    population_.reset(); // it refers to the dictionary
}

void CqelStepData::SetDictionaryFolder(const std::string &folder)
{
    dictionary_folder_ = folder;
}

bool CqelStepData::LoadDictionary(const std::string &name)
{
    // The extension is added only when missing, and the comparison is case sensitive: "abc" and
    // "abc.exp" both look for "abc.exp".
    const std::string file = name.ends_with(".exp") ? name : name + ".exp";
    std::vector<std::string> folders;
    if (!dictionary_folder_.empty())
        folders.push_back(dictionary_folder_);
    folders.push_back(ProgramFolder());
    folders.push_back(ProgramFolder() + "/" VORLIN_DATA_FROM_PROGRAM);
    folders.push_back(VORLIN_DATA_DIR);
    std::string searched;
    // The order of the folders is their priority, with the one set by the caller first. The first
    // folder that has the file decides: if that file cannot be read or parsed, the call fails and
    // later folders are not tried.
    for (const std::string &folder : folders) {
        const std::string path = folder + "/" + file;
        if (!FileExists(path)) {
            searched += (searched.empty() ? "" : ", ") + folder;
            continue;
        }
        FileBytes text;
        std::string reason;
        if (!ReadWholeFile(path, text, reason))
            return Fail(path, reason);
        return LoadDictionaryText(text.View(), path);
    }
    return Fail(file, "словарь не найден (искали в: " + searched + ")");
}

bool CqelStepData::LoadDictionaryText(std::string_view text, const std::string &source)
{
    // Parsing goes into a separate object, so a bad schema leaves the current dictionary and its
    // population in use.
    auto dictionary = std::make_unique<ExpressDictionary>();
    StoreError error;
    if (!ExpressReader().Read(text, *dictionary, error)) {
        error.path = source;
        last_error_ = error;
        return false;
    }
    // The old population holds a reference to the old dictionary, so it has to go before the
    // assignment below destroys that dictionary.
    Replace(nullptr);
    dictionary_ = std::move(dictionary);
    // From here on a dictionary comes with a population, if only an empty one. Methods that test
    // just dictionary_ before using population_ rely on this.
    population_ = std::make_unique<Population>(*dictionary_);
    skipped_.clear();
    skipped_count_ = 0;
    last_error_ = StoreError{};
    return true;
}

bool CqelStepData::LoadFromFile(const std::string &path, bool, bool)
{
    if (!dictionary_)
        return Fail(path, no_dictionary);
    // The inner block frees the file's buffer before malloc_trim runs; without it the trim would
    // come while the buffer is still held.
    bool read = false;
    {
        FileBytes text;
        std::string reason;
        if (!ReadWholeFile(path, text, reason))
            return Fail(path, reason);
        read = LoadFromText(text.View(), path);
    }
    // The heap keeps what is freed for itself; a large file's buffer would
    // then stay resident under whatever the caller builds next.
    malloc_trim(0);
    return read;
}

bool CqelStepData::LoadFromText(std::string_view text, const std::string &source)
{
    if (!dictionary_)
        return Fail(source, no_dictionary);
    // The old population stays whole until the new one has been read, so both are in memory at the
    // peak of a load.
    auto population = std::make_unique<Population>(*dictionary_);
    StoreError error;
    StepReader reader(*dictionary_, *population, progress_);
    if (!reader.Read(text, error)) {
        error.path = source;
        last_error_ = error;
        return false;
    }
    // Handles to the previous instances now read as deleted. The skipped entries are taken over
    // only after this point, so they describe the last load that succeeded.
    Replace(std::move(population));
    skipped_ = reader.Skipped();
    skipped_count_ = reader.SkippedCount();
    last_error_ = StoreError{};
    return true;
}

bool CqelStepData::SaveToFile(const std::string &path, bool)
{
    if (!dictionary_)
        return Fail(path, no_dictionary);
    AtomicFileWriter file;
    if (!file.Open(path))
        return Fail(path, file.Error());
    StepWriter writer(
        *population_, [&file](std::string_view chunk) { return file.Write(chunk); }, progress_);
    // A failed write skips Commit, so incomplete output is never committed.
    if (!writer.Write(BaseName(path), TimeStamp()) || !file.Commit())
        return Fail(path, file.Error());
    // The new numbers are given out only after the commit, so a failed save leaves each instance
    // with the file id it had. FileIds is indexed by position in the population, deleted instances
    // included.
    for (std::size_t i = 0; i < population_->Size(); ++i)
        Population::SetFileId(population_->At(i), writer.FileIds()[i]);
    last_error_ = StoreError{};
    return true;
}

std::string CqelStepData::SaveToText(const std::string &file_name)
{
    // Returns empty text here without setting the last error, unlike SaveToFile.
    if (!dictionary_)
        return {};
    std::string text;
    // Roughly the written size, so the text is not copied as it grows.
    text.reserve(population_->Slots().Size() * 5 + population_->Elements().Size() * 4 +
                 population_->Arena().size() + 4096);
    StepWriter writer(*population_, [&text](std::string_view chunk) {
        text.append(chunk);
        return true;
    });
    writer.Write(file_name, TimeStamp());
    for (std::size_t i = 0; i < population_->Size(); ++i)
        Population::SetFileId(population_->At(i), writer.FileIds()[i]);
    return text;
}

CqelInstance *CqelStepData::CreateInstanceBN(std::string_view type_name, bool, bool)
{
    if (!dictionary_)
        return nullptr;
    const ExpressEntity *entity = dictionary_->FindEntity(type_name);
    // An unknown type and an abstract one both give null, and the last error is not set.
    if (!entity || entity->abstract)
        return nullptr;
    return population_->Create(*entity);
}

bool CqelStepData::PutAttrBN(CqelInstance *instance, std::string_view attribute, const CqelValue &value)
{
    // Ownership must be tested before GetType: a handle from a replaced population has no type to
    // dereference.
    if (!population_ || !population_->Owns(instance))
        return false;
    return population_->Put(instance, instance->GetType().FindAttribute(attribute), value);
}

bool CqelStepData::PutAttrBN(CqelInstance *instance, std::string_view attribute, const CqelAggr &list)
{
    if (!population_ || !population_->Owns(instance))
        return false;
    return population_->Put(instance, instance->GetType().FindAttribute(attribute), list);
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelValue &out) const
{
    if (!population_ || !population_->Owns(instance))
        return false;
    return population_->Get(instance, instance->GetType().FindAttribute(attribute), out);
}

// The typed reads take the value straight from its slot: a document's open
// makes millions of them.
bool CqelStepData::Slot(const CqelInstance *instance, std::string_view attribute, std::uint8_t &kind,
                        std::uint64_t &word) const
{
    // Owns comes before IsDeleted, so a foreign handle is refused before its fields are read.
    if (!population_ || !population_->Owns(instance) || instance->IsDeleted())
        return false;
    const int index = instance->GetType().FindAttribute(attribute);
    if (index < 0)
        return false;
    // An instance's values lie side by side in attribute order: with first slot 40, attribute 3 is
    // in slot 43.
    const std::size_t slot = Population::FirstSlot(*instance) + static_cast<std::size_t>(index);
    // ReleaseValuesBefore may have freed the chunk. The value then reads as absent, and kind and
    // word are left alone.
    if (!population_->HoldsSlot(slot))
        return false;
    kind = population_->Slots().Kind(slot);
    word = population_->Slots().Word(slot);
    return true;
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, int &out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word) || kind != static_cast<std::uint8_t>(CqelValueKind::integer))
        return false;
    // Integers are stored with 64 bits. One outside the range of int, such as 3000000000, is
    // refused rather than cut short, and out keeps its value.
    const auto number = static_cast<std::int64_t>(word);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, bool &out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word))
        return false;
    // A logical counts as a boolean only when it is known. For an unknown one the call returns
    // false and leaves out alone, so callers must check the result to tell it from a stored false.
    const bool boolean =
        kind == static_cast<std::uint8_t>(CqelValueKind::boolean) ||
        (kind == static_cast<std::uint8_t>(CqelValueKind::logical) && word != LOGICAL_UNKNOWN);
    if (!boolean)
        return false;
    out = word == LOGICAL_TRUE;
    return true;
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, std::string &out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word) || kind != static_cast<std::uint8_t>(CqelValueKind::string))
        return false;
    // Copies the bytes out of the arena, so the result does not depend on later changes there. An
    // empty string is a value too and returns true.
    out.assign(population_->Arena(), Population::SpanOffset(word), Population::SpanCount(word));
    return true;
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelInstance *&out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word) ||
        kind != static_cast<std::uint8_t>(CqelValueKind::instance) || !population_->IsLive(word))
        return false;
    // Instance chunks do not move as the population grows, so the pointer outlasts later
    // creations.
    out = &population_->At(static_cast<std::size_t>(word));
    return true;
}

bool CqelStepData::GetTargetIndexBN(CqelInstance *instance, std::string_view attribute,
                                    std::uint32_t &out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word) || kind != static_cast<std::uint8_t>(CqelValueKind::instance))
        return false;
    // Unlike the handle read above, this does not ask whether the target is live, so the index may
    // name an instance deleted or already freed. It can be compared with GetIndex, but needs
    // IsLive before it is turned into a handle.
    out = static_cast<std::uint32_t>(word);
    return true;
}

bool CqelStepData::GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelAggr &out) const
{
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!Slot(instance, attribute, kind, word) || kind != static_cast<std::uint8_t>(CqelValueKind::list) ||
        !population_->HoldsList(word))
        return false;
    population_->DecodeList(word, out);
    return true;
}

bool CqelStepData::GetEntityExtentBN(std::string_view type_name, CqelAggr &out) const
{
    // Clear keeps the element type the list was built with, so out must be one that takes
    // instances. An unknown type name leaves it empty.
    out.Clear();
    std::vector<CqelInstance *> instances;
    if (!GetEntityExtentBN(type_name, instances))
        return false;
    out.Reserve(static_cast<int>(instances.size()));
    for (CqelInstance *instance : instances)
        out.Add(instance);
    return true;
}

bool CqelStepData::GetEntityExtentBN(std::string_view type_name, std::vector<CqelInstance *> &out) const
{
    out.clear();
    const ExpressEntity *entity = dictionary_ ? dictionary_->FindEntity(type_name) : nullptr;
    if (!entity)
        return false;
    // Deleted instances stay in the population and have to be passed over here. Membership is
    // decided by IsKindOf, not by comparing types for equality.
    const auto belongs = [&](const CqelInstance &instance) {
        return !instance.IsDeleted() && instance.GetType().IsKindOf(entity->index);
    };
    // The first pass only counts, so the second fills a vector allocated once at its final size.
    // The result is in creation order.
    std::size_t count = 0;
    for (std::size_t i = 0; i < population_->Size(); ++i)
        count += belongs(population_->At(i)) ? 1 : 0;
    out.reserve(count);
    for (std::size_t i = 0; i < population_->Size(); ++i)
        if (CqelInstance &instance = population_->At(i); belongs(instance))
            out.push_back(&instance);
    return true;
}

bool CqelStepData::IsKindOfBN(const CqelInstance *instance, std::string_view type_name) const
{
    if (!population_ || !population_->Owns(instance) || instance->IsDeleted())
        return false;
    const ExpressEntity *entity = dictionary_->FindEntity(type_name);
    return entity && instance->GetType().IsKindOf(entity->index);
}

bool CqelStepData::DeleteInstance(CqelInstance *instance, bool, bool)
{
    // A second delete of the same instance returns false and does not reach the population.
    if (!population_ || !population_->Owns(instance) || instance->IsDeleted())
        return false;
    population_->Delete(instance);
    return true;
}

void CqelStepData::KeepValues(const CqelInstance *instance, std::uint32_t step, std::uint64_t handle_only)
{
    // Handles that are foreign or deleted are ignored without a sign to the caller.
    if (population_ && population_->Owns(instance) && !instance->IsDeleted())
        population_->KeepValues(*instance, step, handle_only);
}

void CqelStepData::ReleaseValuesBefore(std::uint32_t step)
{
    // Every KeepValues call for a coming step must be made before this. Values marked for step 5
    // survive a release before 5 and may go with a release before 6; a chunk no one marked goes at
    // the first release.
    if (population_)
        population_->ReleaseValuesBefore(step);
}

void CqelStepData::Empty()
{
    // Drops the expired handles as well, and the current population is destroyed without being
    // expired. No handle obtained earlier may be used after this, unlike after a load.
    expired_.clear();
    if (dictionary_)
        population_ = std::make_unique<Population>(*dictionary_);
}

int CqelStepData::GetAttributeCountBN(std::string_view type_name) const
{
    const ExpressEntity *entity = dictionary_ ? dictionary_->FindEntity(type_name) : nullptr;
    // -1 stands for an unknown type or no dictionary, so that 0 can mean a type without
    // attributes.
    return entity ? entity->AttributeCount() : -1;
}

void CqelStepData::Reserve(std::size_t values, std::size_t elements, std::size_t text_bytes)
{
    if (!population_)
        return;
    // The arguments are additions to what is held, while the population takes totals: 500 more
    // values on top of 1000 slots ask for 1500.
    population_->Reserve(population_->Slots().Size() + values, population_->Elements().Size() + elements,
                         population_->Arena().size() + text_bytes);
}

std::size_t CqelStepData::GetInstanceCount() const
{
    return population_ ? population_->LiveCount() : 0;
}

std::size_t CqelStepData::MemoryUsage() const
{
    std::size_t expired = 0;
    // Expired instances still occupy memory until the next replacement or Empty. Capacity is
    // counted rather than size, as it is what the chunks have allocated.
    for (const std::vector<CqelInstance> &chunk : expired_)
        expired += chunk.capacity() * sizeof(CqelInstance);
    return (population_ ? population_->MemoryUsage() : 0) + expired;
}

std::string CqelStepData::ProgramFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    // "/opt/app/prog" gives "/opt/app", and "/prog" gives "/" instead of an empty string.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void CqelStepData::Replace(std::unique_ptr<Population> population)
{
    // Only one generation of old handles is kept. After loads A, B and C, handles from B still
    // read as deleted, but the storage behind those from A is gone.
    if (population_)
        expired_ = population_->Expire();
    population_ = std::move(population);
}

bool CqelStepData::Fail(const std::string &path, const std::string &reason)
{
    // Replaces the whole last error, and the constant false lets callers report and return in one
    // statement.
    last_error_ = StoreError{path, 0, 0, reason};
    return false;
}
