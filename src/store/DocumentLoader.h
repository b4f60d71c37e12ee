#pragma once

#include "platform/Types.h"
#include "store/QelAggr.h"
#include "store/StoreProgress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CBaseRect;
class CComposit;
class CConnector;
class CEntity;
class CInherit;
class CNormal;
class CVorlinDoc;
class CqelInstance;
class CqelStepData;
class ExpressEntity;

// Rebuilds a freshly reset document from a store that holds a document
// file: the global options, the boxes, the page-reference links and the
// lines, in the file's order. Instances are matched to their objects through
// tables, never by scanning the lists. Objects that cannot be rebuilt (a line
// whose box is missing, a branch without its trunk, a type outside the
// hierarchy) are left out and listed in Problems(), as are values out of
// range that were replaced by the class default.
class CDocumentLoader
{
public:
    CDocumentLoader(CVorlinDoc &doc, CqelStepData &store) : doc_(doc), store_(store) {}

    // Hears how far the boxes and the lines have come; it cannot stop them.
    void SetProgress(StoreProgress progress) { progress_ = std::move(progress); }

    // The global options, the boxes, the page-reference links and the
    // lines. The store's values go as the objects are built from them, and
    // the population with them at the end: the objects keep no handles.
    void Read();

    // One line of text per object left out or value replaced, in file order.
    const std::vector<std::string> &Problems() const { return problems_; }
    std::size_t DroppedCount() const { return dropped_count_; }

private:
    void ReadGlobalOptions();
    // Tells the store which values each step of the walk over the boxes and
    // the lines reads.
    void DeclareReads();
    void ReadBoxes();
    void ReadLinks();
    void ReadLines();
    // Frees, now and then, what only the steps before this one read.
    void ReleaseBefore(std::uint32_t step);

    // The kind code ('a', 'd', 's', 'c', 'm', 'n', 'N', 'I') of the object an
    // instance stands for, 0 outside the hierarchy; worked out once per type.
    char KindOf(const CqelInstance *instance);
    CBaseRect *MakeBox(CqelInstance *instance);
    CEntity *MakeEntity(CqelInstance *instance);
    CBaseRect *MakeNote(CqelInstance *instance);
    void ReadBoxGeometry(CqelInstance *instance, CBaseRect &box);
    CConnector *MakeLine(CqelInstance *instance);
    CNormal *MakeNormal(CqelInstance *instance);
    // Null when the branch's trunk is not a loaded trunk or its start point
    // is not a point of the trunk; the reason is in *why.
    CInherit *MakeInherit(CqelInstance *instance, std::string *why);
    bool AttachEnds(CqelInstance *instance, CConnector &line);
    void ReadLineColors(CqelInstance *instance, CConnector &line);
    void ReadPoints(CqelInstance *instance, CConnector &line);

    bool ReadInt(CqelInstance *instance, std::string_view attribute, int &out) const;
    bool ReadString(CqelInstance *instance, std::string_view attribute, std::string &out) const;
    template <class Flag> void ReadFlag(CqelInstance *instance, std::string_view attribute, Flag &out) const;
    bool ReadPoint(CqelInstance *instance, std::string_view attribute, int &x, int &y) const;
    void ReadFont(CqelInstance *font_instance, LOGFONT &font) const;
    CqelInstance *ReadInstance(CqelInstance *instance, std::string_view attribute) const;
    std::vector<std::string> ReadStrings(CqelInstance *instance, std::string_view attribute) const;
    // The box the reference attribute names; null for none or another object.
    CBaseRect *BoxAt(CqelInstance *instance, std::string_view attribute) const;
    CBaseRect *BoxAt(std::uint32_t index) const; // by population index

    void Drop(const CqelInstance *instance, const std::string &reason);
    void Note(const CqelInstance *instance, const std::string &reason);
    void Note(const std::string &instance, const std::string &reason);

    CVorlinDoc &doc_;
    CqelStepData &store_;
    StoreProgress progress_;
    // The boxes by the population index of their instances, from the first
    // box's on: the lines look up two boxes each.
    std::vector<std::uint32_t> boxes_; // 1 + the place in doc_.boxes, 0 for none
    std::size_t first_box_index_ = 0;
    // The trunks and branches by the population index of their instances.
    std::unordered_map<std::uint32_t, CInherit *> inherits_;
    std::vector<CqelInstance *> box_extent_; // until the boxes are built
    std::uint32_t box_steps_ = 0;
    std::vector<CqelInstance *> line_extent_;
    // A page reference and the population index its ref_to names. The
    // walk frees the instances behind these before their problems are
    // known: each keeps what names it in a problem.
    struct Composit
    {
        CComposit *composit;
        std::uint32_t file_id;
        const std::string *type_name;
        bool has_partner;
        std::uint32_t partner;
    };
    std::vector<Composit> composits_;
    // The entities, which the supertype count may correct.
    struct Entity
    {
        CEntity *entity;
        std::uint32_t file_id;
        const std::string *type_name;
    };
    std::vector<Entity> entities_;
    std::vector<std::pair<const ExpressEntity *, char>> kinds_;
    // A list read over and over, which keeps its room between the reads.
    mutable CqelAggr list_;
    std::vector<std::string> problems_;
    std::size_t dropped_count_ = 0;
};
