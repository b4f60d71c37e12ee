#pragma once

#include <cstdint>
#include <string>

class ExpressEntity;

// An instance handle of the data store. A deleted instance keeps its handle,
// which reads as deleted; see CqelStepData for how long handles last.
class CqelInstance
{
public:
    const std::string &GetTypeName() const; // as the dictionary spells it
    const ExpressEntity &GetType() const { return *type_; }
    // The instance's number in the file it was last read from or written to;
    // 0 for an instance created since.
    std::uint32_t GetFileId() const { return file_id_; }
    bool IsDeleted() const { return deleted_; }
    // The instance's position among those of its population, in creation
    // order: a dense key for tables of a population's instances. A handle
    // of a replaced population has a position past every real one.
    std::uint32_t GetIndex() const { return index_; }

private:
    friend class Population;

    CqelInstance(const ExpressEntity *type, std::uint32_t index, std::uint32_t first_slot)
        : type_(type), index_(index), first_slot_(first_slot)
    {
    }

    const ExpressEntity *type_;
    std::uint32_t index_;      // position in the population, i.e. creation order
    std::uint32_t first_slot_; // first of its type's attribute values
    std::uint32_t file_id_ = 0;
    bool deleted_ = false;
};
