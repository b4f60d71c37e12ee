#pragma once

#include "store/QelAggr.h"
#include "store/QelInstance.h"
#include "store/QelValue.h"
#include "store/SkippedInstance.h"
#include "store/StoreError.h"
#include "store/StoreProgress.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ExpressDictionary;
class Population;

// The data store: a dictionary of entity types read from an EXPRESS schema
// and a population of typed instances, read from and written to ISO 10303-21
// exchange files. Every failing load or save leaves its reason in LastError();
// nothing throws. One thread at a time, const calls included: attribute
// lookups remember their last answers.
//
// Instance handles belong to the population that made them. After the next
// LoadDictionary or LoadFromFile they still may be passed in: they read as
// deleted and every call refuses them. One replacement later they are gone
// for good and must not be used.
class CqelStepData
{
public:
    CqelStepData();
    ~CqelStepData();

    CqelStepData(const CqelStepData &) = delete;
    CqelStepData &operator=(const CqelStepData &) = delete;

    // The next LoadDictionary looks in this folder first.
    void SetDictionaryFolder(const std::string &folder);
    // Reads "<name>.exp" from the dictionary folder, else from the folder of
    // the running program, else from the data folder installed beside it
    // (../share/vorlin), else from the one of the configured prefix. On success
    // the store is empty and uses the new dictionary; on failure it keeps
    // the dictionary and population it had.
    bool LoadDictionary(const std::string &name);
    // The same from a schema text in memory; source names it in errors.
    bool LoadDictionaryText(std::string_view text, const std::string &source = "<text>");

    // Replaces the population with the file's. A file that is not an exchange
    // file, has a syntax error or names another schema is refused whole and
    // the population stays as it was. Instances that do not fit the
    // dictionary are left out and listed by SkippedInstances().
    bool LoadFromFile(const std::string &path, bool = false, bool = true);
    bool LoadFromText(std::string_view text, const std::string &source = "<text>");
    // Writes the whole population; the previous file survives any failure.
    bool SaveToFile(const std::string &path, bool = false);
    // The text SaveToFile would write, naming file_name in its header.
    std::string SaveToText(const std::string &file_name = {});

    // A new instance with every attribute unset; null for an unknown or
    // abstract type or without a dictionary.
    CqelInstance *CreateInstanceBN(std::string_view type_name, bool = false, bool = true);
    // False, storing nothing, for an unknown attribute or a value the
    // dictionary does not allow there. The unset value clears the attribute.
    bool PutAttrBN(CqelInstance *instance, std::string_view attribute, const CqelValue &value);
    // The same for a list, without copying it into a value first.
    bool PutAttrBN(CqelInstance *instance, std::string_view attribute, const CqelAggr &list);
    // False when the attribute has no value. A reference to a deleted instance
    // reads as unset and is absent from lists.
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelValue &out) const;
    // Typed reads: false, leaving out unchanged, when unset or of another kind.
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, int &out) const;
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, bool &out) const;
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, std::string &out) const;
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelInstance *&out) const;
    bool GetAttrBN(CqelInstance *instance, std::string_view attribute, CqelAggr &out) const;
    // The population position (CqelInstance::GetIndex) of the instance a
    // reference attribute names, without looking at that instance: for a
    // reader that finds its own objects by position, and may have had the
    // instance freed by ReleaseValuesBefore. False when unset.
    bool GetTargetIndexBN(CqelInstance *instance, std::string_view attribute, std::uint32_t &out) const;
    // All live instances of the type and its subtypes in creation (file)
    // order; false for an unknown type.
    bool GetEntityExtentBN(std::string_view type_name, CqelAggr &out) const;
    // The same as bare handles, which a reader of a whole document walks
    // without a value object per instance.
    bool GetEntityExtentBN(std::string_view type_name, std::vector<CqelInstance *> &out) const;
    bool IsKindOfBN(const CqelInstance *instance, std::string_view type_name) const;
    // Removes the instance; every reference to it reads as unset from now on.
    bool DeleteInstance(CqelInstance *instance, bool = true, bool = false);

    // The number of attributes an instance of the type has; -1 for an
    // unknown type.
    int GetAttributeCountBN(std::string_view type_name) const;
    // Room for this many more attribute values, list elements and bytes of
    // text, for a caller that knows what it is about to create: the
    // population then does not grow, and copy itself, step by step.
    void Reserve(std::size_t values, std::size_t elements, std::size_t text_bytes);

    // For a reader of the whole population that walks it once in numbered
    // steps and builds its own objects from it: the step reads the values
    // of the instance and, through each attribute whose bit is not set in
    // handle_only (bit a for attribute a), those of the instances they refer
    // to. Once every step is declared, ReleaseValuesBefore frees the values
    // that no step from the given one on reads, so the memory goes as the
    // objects come, and frees the instances no later step reads: values
    // freed read as absent, and the handles of instances freed must not be
    // used at all.
    void KeepValues(const CqelInstance *instance, std::uint32_t step, std::uint64_t handle_only);
    void ReleaseValuesBefore(std::uint32_t step);
    // Drops the population and the handles of the replaced one for good,
    // keeping the dictionary: for a caller that holds no handles any more.
    void Empty();

    std::size_t GetInstanceCount() const; // live instances
    // Bytes the population's instances and values hold.
    std::size_t MemoryUsage() const;

    const StoreError &LastError() const { return last_error_; }
    // What the last LoadFromFile left out: the first hundred in file order,
    // and how many there were in all.
    const std::vector<SkippedInstance> &SkippedInstances() const { return skipped_; }
    std::size_t SkippedCount() const { return skipped_count_; }

    // Heard by the reads and writes of files from now on; a read it stops
    // fails with LastError().stopped set.
    void SetProgress(StoreProgress progress) { progress_ = std::move(progress); }

    // The folder of the running program, without a trailing slash.
    static std::string ProgramFolder();

private:
    bool Fail(const std::string &path, const std::string &reason);
    // The stored kind and word of an attribute; false for a handle of
    // another population, a deleted instance or an unknown attribute.
    bool Slot(const CqelInstance *instance, std::string_view attribute, std::uint8_t &kind,
              std::uint64_t &word) const;
    void Replace(std::unique_ptr<Population> population);

    std::string dictionary_folder_;
    std::unique_ptr<ExpressDictionary> dictionary_;
    std::unique_ptr<Population> population_;
    // The instances of the population replaced last: a document still holds
    // their handles when it purges its trash after the next LoadDictionary.
    std::vector<std::vector<CqelInstance>> expired_;
    StoreError last_error_;
    StoreProgress progress_;
    std::vector<SkippedInstance> skipped_;
    std::size_t skipped_count_ = 0;
};
