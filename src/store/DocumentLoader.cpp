/*
 * Rebuilds a document's boxes and lines from a store that has already read the file. Read drives
 * it in a fixed order: options, then boxes, then the links between page references, then lines,
 * because each stage looks up objects the earlier ones made. Boxes are found again through a table
 * from instance index to place in the document, trunks of inheritance trees through a map. An
 * object that cannot be rebuilt is left out and a bad value is replaced, each with a line in the
 * problem list, so loading goes on to the end. The member list_ is a scratch list shared by
 * several readers, so its contents must be used up before the next of them runs.
 */
#include "store/DocumentLoader.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "store/ExpressEntity.h"
#include "store/QelStepData.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Note.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

// Limits of the page grid a file may set: beyond them the sheet's extent no
// longer fits the document units.
constexpr int max_page_size = 10000; // mm
constexpr int max_page_count = 100;

// Bits of the attributes a step reads only as handles: the values of their
// targets are not read then.
std::uint64_t HandleOnly(const CqelInstance *instance, std::initializer_list<std::string_view> attributes)
{
    // Bit n stands for attribute n: attributes 2 and 5 give 4 + 32 = 36. An attribute that is not
    // found, or lies past 63 where the shift would be undefined, gets no bit and so is not
    // declared as a mere handle.
    std::uint64_t bits = 0;
    for (std::string_view name : attributes)
        if (const int a = instance->GetType().FindAttribute(name); a >= 0 && a < 64)
            bits |= std::uint64_t{1} << a;
    return bits;
}

// How many steps of the walk go by between two releases of the values behind it.
constexpr std::uint32_t release_interval = 256;

// Gives the form "#12 g_note" that starts a problem line. This overload serves ReadLinks and
// ReadLines, which kept the file number and the type name instead of the instance.
std::string Describe(std::uint32_t file_id, const std::string &type_name)
{
    return "#" + std::to_string(file_id) + " " + type_name;
}

std::string Describe(const CqelInstance *instance)
{
    return Describe(instance->GetFileId(), instance->GetTypeName());
}

} // namespace

// Most callers preset out and ignore the result, so they count on a failed read leaving the preset
// value in place as the default.
bool CDocumentLoader::ReadInt(CqelInstance *instance, std::string_view attribute, int &out) const
{
    return store_.GetAttrBN(instance, attribute, out);
}

bool CDocumentLoader::ReadString(CqelInstance *instance, std::string_view attribute, std::string &out) const
{
    return store_.GetAttrBN(instance, attribute, out);
}

// Any value above zero is true; 0 and negative values are false. When the attribute cannot be
// read, out keeps what the object's constructor gave it.
template <class Flag>
void CDocumentLoader::ReadFlag(CqelInstance *instance, std::string_view attribute, Flag &out) const
{
    int value = 0;
    if (store_.GetAttrBN(instance, attribute, value))
        out = value > 0;
}

// A failed read and an attribute that holds no instance both come back as null, so callers need
// one test.
CqelInstance *CDocumentLoader::ReadInstance(CqelInstance *instance, std::string_view attribute) const
{
    CqelInstance *target = nullptr;
    return store_.GetAttrBN(instance, attribute, target) ? target : nullptr;
}

// Reads any pair stored as an instance with x and y, which is why box sizes and label offsets come
// through here too. True means that the pair exists, not that both numbers were read; without it x
// and y stay as they were.
bool CDocumentLoader::ReadPoint(CqelInstance *instance, std::string_view attribute, int &x, int &y) const
{
    CqelInstance *point = ReadInstance(instance, attribute);
    if (!point)
        return false;
    ReadInt(point, "x", x);
    ReadInt(point, "y", y);
    return true;
}

void CDocumentLoader::ReadFont(CqelInstance *font_instance, LOGFONT &font) const
{
    // Starts from an empty LOGFONT, so an attribute the file lacks does not keep a value of the
    // font that was there before.
    font = LOGFONT{};
    ReadString(font_instance, "name", font.lfFaceName);
    int value = 0;
    if (ReadInt(font_instance, "char_set", value))
        font.lfCharSet = static_cast<std::uint8_t>(value);
    ReadInt(font_instance, "height", font.lfHeight);
    ReadInt(font_instance, "weight", font.lfWeight);
    if (ReadInt(font_instance, "italic", value))
        font.lfItalic = static_cast<std::uint8_t>(value);
}

// Overwrites list_, so a caller walking that list must not call this inside its loop. Elements
// that are not strings are skipped, and the result may be shorter than the stored list; a failed
// read gives an empty one.
std::vector<std::string> CDocumentLoader::ReadStrings(CqelInstance *instance,
                                                      std::string_view attribute) const
{
    std::vector<std::string> strings;
    if (!store_.GetAttrBN(instance, attribute, list_))
        return strings;
    strings.reserve(static_cast<std::size_t>(list_.GetSize()));
    for (int i = 0; i < list_.GetSize(); ++i)
        if (list_[i].GetKind() == CqelValueKind::string)
            strings.push_back(list_[i].GetString());
    return strings;
}

// Asks the store for the target's index alone, which fits the declaration in DeclareReads that
// lines reach their boxes as handles.
CBaseRect *CDocumentLoader::BoxAt(CqelInstance *instance, std::string_view attribute) const
{
    std::uint32_t index = 0;
    return store_.GetTargetIndexBN(instance, attribute, index) ? BoxAt(index) : nullptr;
}

CBaseRect *CDocumentLoader::BoxAt(std::uint32_t index) const
{
    // The lower bound is tested first because the unsigned subtraction would wrap. With a first
    // index of 40, index 43 looks in slot 3; before ReadBoxes has filled the table every index
    // gives null.
    if (index < first_box_index_ || index - first_box_index_ >= boxes_.size())
        return nullptr;
    // A slot holds the box's place plus one, so 0 is left to mean no box: 8 stands for
    // doc_.boxes[7], and 0 for an index that had no box or whose box was dropped.
    const std::uint32_t place = boxes_[index - first_box_index_];
    return place > 0 ? doc_.boxes[static_cast<int>(place - 1)] : nullptr;
}

// Counts the object as lost besides listing it; the count is what makes the message to the person
// warn that a save will lose objects. Note lists a corrected value without counting.
void CDocumentLoader::Drop(const CqelInstance *instance, const std::string &reason)
{
    ++dropped_count_;
    problems_.push_back(Describe(instance) + ": " + reason + ", объект пропущен");
}

void CDocumentLoader::Note(const CqelInstance *instance, const std::string &reason)
{
    Note(Describe(instance), reason);
}

void CDocumentLoader::Note(const std::string &instance, const std::string &reason)
{
    problems_.push_back(instance + ": " + reason);
}

// The order is binding. DeclareReads must number the steps before ReadBoxes starts releasing
// values, ReadLinks needs every box in place, and ReadLines needs the box table. Problems and the
// dropped count outlive the call for the caller to collect.
void CDocumentLoader::Read()
{
    ReadGlobalOptions();
    DeclareReads();
    ReadBoxes();
    ReadLinks();
    ReadLines();
    // A save builds a population of its own: this one would only hold
    // memory for the life of the document.
    doc_.ForgetInstances();
    // Boxes, lines and complex types hold handles into this store, so they are made to forget them
    // before it is emptied.
    store_.Empty();
    // Nor are the tables of the walk needed once the objects are joined.
    std::vector<std::uint32_t>().swap(boxes_);
    // Swapping with an empty temporary gives the memory back, where clear would keep the capacity.
    std::vector<CqelInstance *>().swap(line_extent_);
    std::vector<Entity>().swap(entities_);
    std::vector<Composit>().swap(composits_);
    std::unordered_map<std::uint32_t, CInherit *>().swap(inherits_);
}

void CDocumentLoader::DeclareReads()
{
    if (!store_.GetEntityExtentBN("g_block", box_extent_))
        box_extent_.clear();
    if (!store_.GetEntityExtentBN("g_connector", line_extent_))
        line_extent_.clear();
    // Each box and then each line is a step. A page reference reaches its
    // partner, a line its boxes and its trunk only as handles: their values
    // may go once their own step is done.
    box_steps_ = static_cast<std::uint32_t>(box_extent_.size());
    std::uint32_t step = 0;
    for (CqelInstance *box : box_extent_)
        store_.KeepValues(box, step++, HandleOnly(box, {"ref_to", "refs_from"}));
    for (CqelInstance *line : line_extent_)
        store_.KeepValues(line, step++, HandleOnly(line, {"start_rect", "end_rect", "parent"}));
}

// Called at the start of each step but acts on steps 0, 256, 512 and so on, so the cost of a
// release is spread over many steps. Nothing of an earlier step may be read after it, except
// through a handle or values declared for a later step.
void CDocumentLoader::ReleaseBefore(std::uint32_t step)
{
    if (step % release_interval == 0)
        store_.ReleaseValuesBefore(step);
}

// Takes the first options instance and ignores further ones. Groups and complex types are appended
// to the document's lists, so the document must have been reset before, as Adopt does.
void CDocumentLoader::ReadGlobalOptions()
{
    std::vector<CqelInstance *> extent;
    if (!store_.GetEntityExtentBN("g_global_options", extent) || extent.empty()) {
        // The schema name and version and the class defaults would silently
        // be empty in the exports and in the next save.
        problems_.push_back("нет экземпляра G_GLOBAL_OPTIONS: страницы, имя и версия схемы, толщины, цвета и "
                            "шрифты взяты по умолчанию");
        return;
    }
    CqelInstance *options = extent[0];

    // The page grid belongs to the view; for a document without one the page values are passed
    // over without a note.
    if (CVorlinView *view = doc_.view) {
        struct PageValue
        {
            const char *attribute;
            int &member;
            int limit;
        };
        const PageValue page_values[] = {
            {"page_high", view->page_high, max_page_size},
            {"page_width", view->page_width, max_page_size},
            {"page_rows", view->page_rows, max_page_count},
            {"page_cols", view->page_cols, max_page_count},
        };
        for (const PageValue &page : page_values) {
            // A missing attribute is skipped silently, while one out of range is noted and the
            // present value kept: page_rows of 0 or 101 leaves the rows as they are, 1 and 100 are
            // taken.
            int value = 0;
            if (!ReadInt(options, page.attribute, value))
                continue;
            if (value >= 1 && value <= page.limit)
                page.member = value;
            else
                Note(options, std::string(page.attribute) + " = " + std::to_string(value) +
                                  " вне допустимых пределов, оставлено " + std::to_string(page.member));
        }
    }
    ReadInt(options, "max_eid", doc_.max_eid);
    ReadString(options, "shema_name", doc_.shema_name);
    ReadInt(options, "shema_ver", doc_.shema_ver);

    // A list of its own rather than list_, because ReadStrings overwrites list_ while the complex
    // types are being walked here.
    CqelAggr list;
    if (store_.GetAttrBN(options, "default_font", list)) {
        for (int i = 0; i < std::min(list.GetSize(), 4); ++i) {
            // Position decides which default a font replaces, so an empty element leaves the
            // default in its slot and does not shift the later ones. Elements past the fourth are
            // ignored.
            CqelInstance *font = list[i].GetInstance();
            if (!font)
                continue;
            ReadFont(font, doc_.default_font[i]);
            ReadInt(font, "font_size", doc_.font_size[i]);
        }
    }
    if (store_.GetAttrBN(options, "cmplx_dict", list)) {
        for (int i = 0; i < list.GetSize(); ++i) {
            CqelInstance *element = list[i].GetInstance();
            if (!element)
                continue;
            CComplexType complex;
            ReadInt(element, "id", complex.id);
            complex.comp_list = ReadStrings(element, "comp_list");
            complex.instance = element;
            doc_.complex_types.push_back(std::move(complex));
        }
    }
    // The widths are taken whole, so the next save writes back every entry
    // the file held. Every class needs one: a shorter list is completed
    // from the class defaults the reset left.
    std::vector<int> widths;
    if (store_.GetAttrBN(options, "obj_width", list))
        for (int i = 0; i < list.GetSize(); ++i)
            widths.push_back(static_cast<int>(list[i].GetInteger()));
    // If the file holds 3 widths and the document has 10, entries 3 to 9 are copied from the
    // defaults; a list that is absent counts as 0 and takes all of them. A longer list stays
    // whole.
    if (widths.size() < doc_.obj_width.size()) {
        Note(options, "obj_width: толщин линий " + std::to_string(widths.size()) + " из " +
                          std::to_string(doc_.obj_width.size()) + ", недостающие взяты по умолчанию");
        widths.insert(widths.end(), doc_.obj_width.begin() + static_cast<std::ptrdiff_t>(widths.size()),
                      doc_.obj_width.end());
    }
    doc_.obj_width = std::move(widths);
    for (std::string &group : ReadStrings(options, "qel_group"))
        doc_.groups.push_back(std::move(group));
    if (store_.GetAttrBN(options, "obj_color", list))
        for (int i = 0; i < std::min(list.GetSize(), 4); ++i)
            doc_.obj_color[i] = static_cast<COLORREF>(list[i].GetInteger());
    if (store_.GetAttrBN(options, "txt_color", list))
        for (int i = 0; i < std::min(list.GetSize(), 4); ++i)
            doc_.txt_color[i] = static_cast<COLORREF>(list[i].GetInteger());
}

// Attributes that cannot be read leave the constructor's values. Like the other boxes, the entity
// belongs to no list until ReadBoxes adds it to the document.
CEntity *CDocumentLoader::MakeEntity(CqelInstance *instance)
{
    auto *entity = new CEntity(doc_.view, false);
    ReadString(instance, "name", entity->name);
    ReadString(instance, "group", entity->group);
    ReadString(instance, "description", entity->description);
    ReadString(instance, "api_var", entity->api_var);
    ReadString(instance, "prefix", entity->prefix);
    ReadInt(instance, "id", entity->id);
    ReadInt(instance, "normal_max", entity->normal_max);
    ReadInt(instance, "inherit_max", entity->inherit_max);
    ReadFlag(instance, "abstract", entity->abstract);
    return entity;
}

CBaseRect *CDocumentLoader::MakeNote(CqelInstance *instance)
{
    // Without a stored font the note keeps the one its constructor set.
    auto *note = new CNote(doc_.view);
    if (CqelInstance *font = ReadInstance(instance, "note_font"))
        ReadFont(font, note->font);
    ReadString(instance, "name", note->name);
    return note;
}

char CDocumentLoader::KindOf(const CqelInstance *instance)
{
    const ExpressEntity *type = &instance->GetType();
    for (const auto &[known, kind] : kinds_)
        if (known == type)
            return kind;
    // The first matching test decides.
    const std::pair<const char *, char> tests[] = {
        {"g_simple", 's'}, {"g_composit", 'm'}, {"g_select_or_enum", 'c'}, {"g_note", 'n'},
        {"g_entity", 'a'}, {"g_type", 'd'},     {"g_normal", 'N'},         {"g_inherit", 'I'},
    };
    char kind = 0;
    for (const auto &[type_name, code] : tests) {
        if (store_.IsKindOfBN(instance, type_name)) {
            kind = code;
            break;
        }
    }
    // A kind of 0 is remembered as well, so a type foreign to the diagram is not tested again for
    // each of its instances.
    kinds_.emplace_back(type, kind);
    return kind;
}

// Makes the box with what is particular to its kind; position, size and colours are the same for
// all and follow in ReadBoxGeometry. Null means the type is no box, and ReadBoxes then drops the
// instance.
CBaseRect *CDocumentLoader::MakeBox(CqelInstance *instance)
{
    switch (KindOf(instance)) {
    case 's': {
        int type = SIMPLE_BINARY;
        ReadInt(instance, "type", type);
        // The code is checked before the constructor gets it: -1 or SIMPLE_TYPE_COUNT itself is
        // noted and becomes BINARY, so the box and the lines at it are kept.
        if (type < 0 || type >= SIMPLE_TYPE_COUNT) {
            Note(instance, "неизвестный код простого типа " + std::to_string(type) + ", взят BINARY");
            type = SIMPLE_BINARY;
        }
        return new CSimple(doc_.view, type);
    }
    case 'm': {
        auto *composit = new CComposit(doc_.view, 0);
        // The file number and a pointer to the type name are set aside for a note in ReadLinks,
        // which runs before Read empties the store.
        Composit link{composit, instance->GetFileId(), &instance->GetTypeName(), false, 0};
        // The partner may come later in the file: it is found once every box is there.
        std::uint32_t partner = 0;
        link.has_partner = store_.GetTargetIndexBN(instance, "ref_to", partner);
        link.partner = partner;
        composits_.push_back(link);
        return composit;
    }
    case 'c': {
        auto *construct = new CConstruct(doc_.view, false);
        ReadString(instance, "name", construct->name);
        ReadFlag(instance, "type", construct->type);
        construct->enum_list = ReadStrings(instance, "enum_list");
        return construct;
    }
    case 'n':
        return MakeNote(instance);
    case 'a':
        return MakeEntity(instance);
    case 'd': {
        auto *defined_type = new CEntity(doc_.view, true);
        ReadString(instance, "name", defined_type->name);
        return defined_type;
    }
    default:
        return nullptr;
    }
}

void CDocumentLoader::ReadBoxGeometry(CqelInstance *instance, CBaseRect &box)
{
    ReadPoint(instance, "point", box.point.x, box.point.y);
    ReadPoint(instance, "size", box.size.cx, box.size.cy);
    // Both colours are taken or neither. With fewer than two the text becomes black and the object
    // colour stays as the constructor left it.
    if (store_.GetAttrBN(instance, "color", list_) && list_.GetSize() >= 2) {
        box.obj_color = static_cast<COLORREF>(list_[0].GetInteger());
        box.txt_color = static_cast<COLORREF>(list_[1].GetInteger());
    } else {
        box.txt_color = 0;
    }
}

void CDocumentLoader::ReadBoxes()
{
    const std::vector<CqelInstance *> &extent = box_extent_;
    if (extent.empty())
        return;
    // The extent is in creation order.
    first_box_index_ = extent.front()->GetIndex();
    // The table spans the first to the last index, gaps included: instances 40, 41 and 43 give
    // four slots, and the one for 42 stays 0.
    boxes_.assign(extent.back()->GetIndex() - first_box_index_ + 1, 0);
    const int count = static_cast<int>(extent.size());
    for (int i = 0; i < count; ++i) {
        ReportCount(progress_, i, count, 0, 0.5);
        ReleaseBefore(static_cast<std::uint32_t>(i));
        CqelInstance *instance = extent[static_cast<std::size_t>(i)];
        CBaseRect *box = MakeBox(instance);
        // A dropped instance leaves its slot at 0, so page references and lines that point to it
        // later find no box and are handled there.
        if (!box) {
            Drop(instance, "тип не относится к блокам диаграммы");
            continue;
        }
        ReadBoxGeometry(instance, *box);
        box->instance = instance;
        // Add returns the place in the list; the added one keeps the first box, at place 0, apart
        // from an empty slot.
        boxes_[instance->GetIndex() - first_box_index_] = static_cast<std::uint32_t>(doc_.boxes.Add(box) + 1);
        // Entities are set aside for the end of ReadLines, which compares inherit_max with the
        // number of supertypes found.
        if (box->kind == 'a')
            entities_.push_back(
                {static_cast<CEntity *>(box), instance->GetFileId(), &instance->GetTypeName()});
    }
    // The reference extent names this same vector, so it may be emptied only after the loop.
    std::vector<CqelInstance *>().swap(box_extent_);
}

// Joins the page references once all boxes exist, so the order of the two partners in the file
// does not matter.
void CDocumentLoader::ReadLinks()
{
    for (const Composit &link : composits_) {
        CComposit *composit = link.composit;
        // A page reference that names no partner is itself a target for others.
        if (!link.has_partner) {
            composit->is_target = 1;
            continue;
        }
        composit->is_target = 0;
        CBaseRect *target = BoxAt(link.partner);
        // A null target covers a dropped box and an index that is no box at all. The kind test
        // must come before the cast below, and a reference to itself is refused too. The box stays
        // in the document without the link.
        if (!target || target->kind != 'm' || target == composit) {
            Note(Describe(link.file_id, *link.type_name),
                 "ссылка ref_to указывает не на страничную ссылку, связь снята");
            continue;
        }
        auto *partner = static_cast<CComposit *>(target);
        // The link is kept at both ends, ref_to here and refs_from at the partner; changing one
        // without the other would leave them out of step.
        composit->ref_to = partner;
        partner->refs_from.Add(composit);
        partner->is_target = 1;
        doc_.ref_targets.Add(partner);
    }
}

CNormal *CDocumentLoader::MakeNormal(CqelInstance *instance)
{
    auto *normal = new CNormal(doc_.view, false);
    ReadString(instance, "name", normal->name);
    ReadString(instance, "description", normal->description);
    ReadString(instance, "api_var", normal->api_var);
    ReadInt(instance, "id", normal->id);
    // Read into a local first so that a bad number does not reach the object: 0 to 3 are taken,
    // while -1 or 4 is noted and the constructor's value stays.
    int aggr_type = normal->aggr_type;
    if (ReadInt(instance, "aggr_type", aggr_type)) {
        if (aggr_type >= 0 && aggr_type < 4)
            normal->aggr_type = aggr_type;
        else
            Note(instance, "неизвестный вид агрегата " + std::to_string(aggr_type) + ", взят SET");
    }
    ReadFlag(instance, "aggr_opt", normal->aggr_opt);
    ReadInt(instance, "bound_low", normal->bound_low);
    ReadInt(instance, "bound_hi", normal->bound_hi);
    store_.GetAttrBN(instance, "is_der_on", normal->is_der_on);
    ReadString(instance, "der_string", normal->der_string);
    ReadFlag(instance, "is_name_on", normal->is_name_on);
    ReadFlag(instance, "is_aggr", normal->is_aggr);
    ReadFlag(instance, "optional_rel", normal->optional_rel);
    ReadFlag(instance, "unique", normal->unique);
    store_.GetAttrBN(instance, "is_bound_on", normal->is_bound_on);
    ReadPoint(instance, "label_offset", normal->label_offset.x, normal->label_offset.y);
    normal->label_moved = 1; // a stored label stays where it was placed
    // An attribute line stores its position in the file, unlike an inheritance line, whose
    // position ReadLines counts out.
    ReadInt(instance, "my_pos", normal->my_pos);
    return normal;
}

// Three results are possible: a plain line when the flag is not positive, a trunk when it is set
// but no parent is stored, and a branch when one is. A branch that cannot be joined gives null,
// with the reason in why for MakeLine to report.
CInherit *CDocumentLoader::MakeInherit(CqelInstance *instance, std::string *why)
{
    int normal = 0;
    ReadInt(instance, "normal", normal);
    auto *inherit = new CInherit(doc_.view, normal > 0);
    if (normal <= 0)
        return inherit;
    std::uint32_t parent = 0;
    if (!store_.GetTargetIndexBN(instance, "parent", parent))
        return inherit;
    // ReadLines enters an inheritance line in the map after joining it, so a trunk must come
    // before its branches in the extent; one that comes later or was dropped is not found. A
    // parent that is itself a branch is refused, which keeps the tree one level deep.
    auto it = inherits_.find(parent);
    if (it == inherits_.end() || it->second->parent) {
        *why = "ветвь ONEOF без загруженного ствола";
        delete inherit;
        return nullptr;
    }
    int index = 0;
    ReadInt(instance, "start_point_index", index);
    CInherit *trunk = it->second;
    // The start must be an existing node of the trunk: with three points 0, 1 and 2 are accepted
    // and 3 is not. A missing attribute means node 0.
    if (index < 0 || index >= static_cast<int>(trunk->points.size())) {
        *why = "ветвь ONEOF начинается в точке " + std::to_string(index) + ", которой нет на стволе";
        delete inherit;
        return nullptr;
    }
    // Only the upward link is set here. The trunk learns of the branch in ReadLines, after the
    // remaining checks, so a branch refused in between leaves no pointer to itself in the trunk.
    inherit->parent = trunk;
    inherit->start_point_index = index;
    return inherit;
}

// Sets both ends or neither. The boxes are not told of the line yet; ReadLines does that once the
// line is accepted, so a refused line can simply be deleted.
bool CDocumentLoader::AttachEnds(CqelInstance *instance, CConnector &line)
{
    CBaseRect *start = BoxAt(instance, "start_rect");
    CBaseRect *end = BoxAt(instance, "end_rect");
    if (!start || !end)
        return false;
    line.start_rect = start;
    line.end_rect = end;
    return true;
}

void CDocumentLoader::ReadLineColors(CqelInstance *instance, CConnector &line)
{
    CqelAggr &colors = list_;
    // Cleared after a failed read, since list_ may still hold another instance's elements.
    if (!store_.GetAttrBN(instance, "color", colors))
        colors.Clear();
    if (colors.GetSize() == 0) {
        line.obj_color = 0;
        line.txt_color = 0;
        return;
    }
    // A single stored colour sets the object colour and leaves the text colour at the
    // constructor's value; an empty list makes both black.
    line.obj_color = static_cast<COLORREF>(colors[0].GetInteger());
    if (colors.GetSize() >= 2)
        line.txt_color = static_cast<COLORREF>(colors[1].GetInteger());
}

// Elements that are not instances are skipped, so a line can end up with fewer points than its
// list has entries; MakeLine therefore counts the points after this call. It reuses list_, so the
// colours must have been taken before.
void CDocumentLoader::ReadPoints(CqelInstance *instance, CConnector &line)
{
    CqelAggr &points = list_;
    if (!store_.GetAttrBN(instance, "points", points))
        return;
    line.points.reserve(static_cast<std::size_t>(points.GetSize()));
    for (int i = 0; i < points.GetSize(); ++i) {
        CqelInstance *point = points[i].GetInstance();
        if (!point)
            continue;
        CPoint p;
        ReadInt(point, "x", p.x);
        ReadInt(point, "y", p.y);
        line.points.push_back(p);
    }
}

CConnector *CDocumentLoader::MakeLine(CqelInstance *instance)
{
    // The reason doubles as the failure mark: while it is empty the line is good, and each later
    // check runs only if a line exists.
    std::string why;
    CConnector *line = nullptr;
    const char kind = KindOf(instance);
    if (kind == 'N')
        line = MakeNormal(instance);
    else if (kind == 'I')
        line = MakeInherit(instance, &why);
    else
        why = "тип не относится к линиям диаграммы";
    if (line && !AttachEnds(instance, *line))
        why = "начальный или конечный блок линии не загружен";
    if (line && why.empty()) {
        ReadLineColors(instance, *line);
        ReadPoints(instance, *line);
        if (line->points.size() < 2)
            why = "у линии меньше двух точек";
    }
    if (why.empty())
        return line;
    // Neither a box, a trunk nor the document lists the line at this point, so deleting it leaves
    // nothing pointing to it; the pointer may be null when none was made.
    delete line;
    Drop(instance, why);
    return nullptr;
}

void CDocumentLoader::ReadLines()
{
    const std::vector<CqelInstance *> &extent = line_extent_;
    // Line steps go on from the last box step, matching the numbers DeclareReads gave out.
    const std::uint32_t first_step = box_steps_;
    // The file keeps no position for an inheritance line. The positions of
    // a subtype's supertypes were handed out in the order the lines joined
    // `lines` (a deletion renumbers the later ones, a restored line goes to
    // the end with the last position), so that order gives them back.
    std::unordered_map<const CBaseRect *, int> supertype_counts;
    const int count = static_cast<int>(extent.size());
    for (int i = 0; i < count; ++i) {
        ReportCount(progress_, i, count, 0.5, 1);
        ReleaseBefore(first_step + static_cast<std::uint32_t>(i));
        CqelInstance *instance = extent[static_cast<std::size_t>(i)];
        CConnector *line = MakeLine(instance);
        if (!line)
            continue;
        line->instance = instance;
        line->end_rect->attached_lines.Add(line);
        auto *inherit = line->kind == 'I' ? static_cast<CInherit *>(line) : nullptr;
        // Keyed by instance index, the number MakeInherit gets for a branch's parent. Plain lines
        // are entered too, so a branch can name one as its trunk; it is then turned into a tree
        // below.
        if (inherit)
            inherits_.emplace(instance->GetIndex(), inherit);
        // The end box is the subtype here. A count starts at 0, so the first three lines ending at
        // one entity get positions 0, 1 and 2 and leave a count of 3. Branches count like other
        // lines, dropped ones do not, so the positions have no gaps.
        if (inherit && line->end_rect->kind == 'a')
            inherit->my_pos = supertype_counts[line->end_rect]++;
        // A branch hangs off its trunk, not off the supertype box.
        // A trunk with a branch is a ONEOF tree, whatever its stored flag
        // says: node edits on it must keep the branches' starts in step.
        if (inherit && inherit->parent) {
            // The downward half of the link that MakeInherit began.
            inherit->parent->branches.Add(inherit);
            inherit->parent->normal = true;
        } else
            line->start_rect->attached_lines.Add(line);
        doc_.lines.Add(line);
    }
    // Every supertype needs a position the exports read.
    for (const Entity &named : entities_) {
        CEntity *entity = named.entity;
        // Looked up with find so that entities without supertypes are not added to the map. A
        // count of 3 raises an inherit_max of 1 to 3 with a note, while a stored 5 stays, as the
        // value is never lowered.
        auto counted = supertype_counts.find(entity);
        if (counted == supertype_counts.end() || entity->inherit_max >= counted->second)
            continue;
        Note(Describe(named.file_id, *named.type_name),
             "inherit_max = " + std::to_string(entity->inherit_max) + " меньше числа супертипов " +
                 std::to_string(counted->second) + ", взято " + std::to_string(counted->second));
        entity->inherit_max = counted->second;
    }
}
