// libFuzzer target for the record beside a recovery copy, read at start from
// a folder other programs may write to. Whatever the input, the reader must
// refuse it or read it, and what it reads must write out and read back the same.
#include "store/RecoveryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CRecoveryFile file;
    if (!file.ReadRecord(std::string(reinterpret_cast<const char *>(data), size)))
        return 0;
    CRecoveryFile again;
    if (!again.ReadRecord(CRecoveryFile::RecordText(file.original, file.original_stamp)) ||
        again.original != file.original || again.original_stamp != file.original_stamp)
        std::abort();
    return 0;
}
