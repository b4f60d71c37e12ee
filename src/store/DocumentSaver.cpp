/*
 * Writes a document into a store as typed instances: the global options, the boxes, the links
 * between page references, and the lines. Objects are joined through their `instance` fields:
 * PutBoxes fills those of the boxes, and PutLinks and PutLines read them to write references, so
 * the boxes must be written first. A refused create or write does not stop the save; it is
 * counted, and the text of the first one is kept for Refusals(). Short lists go through the shared
 * list_, which is refilled time and again and has to be handed to Put before its next use.
 */
#include "store/DocumentSaver.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "store/DocumentFile.h"
#include "store/QelStepData.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/NavigationCommands.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <array>

namespace {

// Integers and colours alike; the list is refilled, keeping its room.
template <class Number> const CqelAggr &NumberList(CqelAggr &list, const Number *values, int count)
{
    list.Reset();
    for (int i = 0; i < count; ++i)
        list.Add(values[i]);
    return list;
}

// The returned reference is the caller's own list, so a second call with the same list overwrites
// the first result.
const CqelAggr &StringList(CqelAggr &list, const std::vector<std::string> &values)
{
    list.Reset();
    for (const std::string &value : values)
        list.Add(value);
    return list;
}

// The type of the instance a box of this kind is written as; null for none.
const char *BoxType(char kind)
{
    // ReserveStore and PutBox both ask here, so a kind added to the switch is counted and created
    // alike. Its own attributes still need a case in PutBox.
    switch (kind) {
    case 'a':
        return "g_entity";
    case 'd':
        return "g_type";
    case 's':
        return "g_simple";
    case 'n':
        return "g_note";
    case 'c':
        return "g_select_or_enum";
    case 'm':
        return "g_composit";
    default:
        return nullptr;
    }
}

int Flag(bool value)
{
    return value ? 1 : 0;
}

// The page reference becomes the only selected object and the current box,
// and the view brings it into the window at zoom 1.0 and flashes it, as a
// found object does.
void GoToBox(CVorlinDoc &doc, CBaseRect &box)
{
    // Without a view only the selection changes.
    if (doc.view)
        CNavigationCommands::ShowFound(*doc.view, box);
    else
        doc.SelectOnly(box);
}

} // namespace

// PutLines and PutLine take a non-null `instance` to mean that the line is already in this store.
// Pointers left from earlier work must therefore be gone before the first Put, or those lines
// would be skipped and references would lead to foreign instances.
CDocumentSaver::CDocumentSaver(CVorlinDoc &doc, CqelStepData &store) : doc_(doc), store_(store)
{
    doc_.ForgetInstances();
    ReserveStore();
}

// Adds up the attribute values, list elements and characters the save is going to need and passes
// the three sums to the store in one call. Nothing is written here. When a Put method starts to
// write another point, font or list, the matching sum belongs here too.
void CDocumentSaver::ReserveStore()
{
    // Counted by kind first, so that every type's attribute count is looked up once.
    std::array<std::size_t, 128> boxes{};
    std::size_t points = 0;
    // The four default fonts of the global options; each note adds one of its own below.
    std::size_t fonts = 4;
    std::size_t normals = 0;
    // The lists of the global options.
    std::size_t elements = 4 + doc_.groups.size() + doc_.obj_width.size() + 4 + 4 + doc_.complex_types.size();
    for (const CComplexType &complex : doc_.complex_types)
        elements += complex.comp_list.size();
    std::size_t text = doc_.shema_name.size() + doc_.default_dict_path.size();
    for (const LOGFONT &font : doc_.default_font)
        text += font.lfFaceName.size();
    for (const CBaseRect *box : doc_.boxes) {
        // The cast keeps a negative char from becoming a huge index, and the remainder keeps the
        // index inside the 128 counters. The kinds BoxType knows are all below 128 and count in
        // their own slots.
        ++boxes[static_cast<unsigned char>(box->kind) % boxes.size()];
        points += 2;   // point and size
        elements += 2; // colours
        text += box->name.size();
        if (box->kind == 'n') {
            ++fonts;
            text += box->font.lfFaceName.size();
        } else if (box->kind == 'c') {
            const std::vector<std::string> &names = static_cast<const CConstruct *>(box)->enum_list;
            elements += names.size();
            for (const std::string &name : names)
                text += name.size();
        } else if (box->kind == 'm') {
            elements += static_cast<const CComposit *>(box)->refs_from.GetSize();
        } else if (box->kind == 'a') {
            const auto &entity = static_cast<const CEntity &>(*box);
            text += entity.description.size() + entity.api_var.size() + entity.prefix.size() +
                    entity.group.size();
        }
    }
    // A line of kind 'N' with three points adds four points, the fourth being its label offset,
    // and five list elements: three points and two colours.
    for (const CConnector *line : doc_.lines) {
        points += line->points.size();
        elements += line->points.size() + 2;
        if (line->kind == 'N') {
            ++normals;
            ++points; // the label offset
            const auto &normal = static_cast<const CNormal &>(*line);
            text += normal.name.size() + normal.description.size() + normal.api_var.size() +
                    normal.der_string.size();
        }
    }
    // A negative attribute count is taken as 0; converted to size_t as it is, it would turn into
    // an enormous reservation.
    const auto values = [this](const char *type, std::size_t count) {
        return count * static_cast<std::size_t>(std::max(store_.GetAttributeCountBN(type), 0));
    };
    std::size_t total = values("g_global_options", 1) + values("g_complex_type", doc_.complex_types.size()) +
                        values("qel_font", fonts) + values("qel_point", points) +
                        values("g_normal", normals) +
                        values("g_inherit", static_cast<std::size_t>(doc_.lines.GetSize()) - normals);
    // The slot number is the kind code itself, so it converts straight back to a char for BoxType.
    // Slots of unknown kinds give null and add nothing, just as PutBox creates nothing for them.
    for (std::size_t kind = 0; kind < boxes.size(); ++kind)
        if (const char *type = BoxType(static_cast<char>(kind)); type && boxes[kind] > 0)
            total += values(type, boxes[kind]);
    store_.Reserve(total, elements, text);
}

void CDocumentSaver::Refuse(const std::string &what)
{
    // The count is compared before it grows, so the text is stored for the first refusal and later
    // ones only raise the number.
    if (refusal_count_++ == 0)
        first_refusal_ = what;
}

std::string CDocumentSaver::Refusals() const
{
    if (refusal_count_ == 0)
        return {};
    if (refusal_count_ == 1)
        return first_refusal_;
    // With three refusals this gives the first one's text followed by " и ещё 2".
    return first_refusal_ + " и ещё " + std::to_string(refusal_count_ - 1);
}

CqelInstance *CDocumentSaver::Create(std::string_view type)
{
    CqelInstance *instance = store_.CreateInstanceBN(type, false, true);
    if (!instance)
        Refuse("экземпляр " + std::string(type));
    return instance;
}

// A null instance is passed over silently, because Create has already recorded that refusal.
// Callers may thus put a row of attributes without checking, and one failed create counts once
// instead of once per attribute.
void CDocumentSaver::Put(CqelInstance *instance, std::string_view attribute, const CqelValue &value)
{
    if (instance && !store_.PutAttrBN(instance, attribute, value))
        Refuse("атрибут " + instance->GetTypeName() + "." + std::string(attribute));
}

void CDocumentSaver::Put(CqelInstance *instance, std::string_view attribute, const CqelAggr &list)
{
    if (instance && !store_.PutAttrBN(instance, attribute, list))
        Refuse("атрибут " + instance->GetTypeName() + "." + std::string(attribute));
}

CqelInstance *CDocumentSaver::MakePoint(int x, int y)
{
    CqelInstance *point = Create("qel_point");
    if (point) {
        Put(point, "x", x);
        Put(point, "y", y);
    }
    return point;
}

// A null font_size leaves that attribute unwritten, which is how notes are saved; the default
// fonts pass their size.
CqelInstance *CDocumentSaver::MakeFont(const LOGFONT &font, const int *font_size)
{
    CqelInstance *instance = Create("qel_font");
    if (!instance)
        return nullptr;
    Put(instance, "name", font.lfFaceName);
    Put(instance, "height", font.lfHeight);
    Put(instance, "weight", font.lfWeight);
    Put(instance, "italic", static_cast<int>(font.lfItalic));
    Put(instance, "char_set", static_cast<int>(font.lfCharSet));
    if (font_size)
        Put(instance, "font_size", *font_size);
    return instance;
}

// The order within the pair carries the meaning: object colour first, text colour second. This
// refills list_, so a list still being gathered there must be put beforehand.
void CDocumentSaver::PutColors(CqelInstance *instance, COLORREF object, COLORREF text)
{
    const COLORREF colors[2] = {object, text};
    Put(instance, "color", NumberList(list_, colors, 2));
}

// Membership is tested before `instance` is read, so a remembered pointer to a box the document no
// longer holds gives null instead of being followed. A box whose instance was refused gives null
// as well.
CqelInstance *CDocumentSaver::InstanceOf(const CBaseRect *box) const
{
    return box && doc_.boxes.Contains(box) ? box->instance : nullptr;
}

void CDocumentSaver::PutGlobalOptions()
{
    CqelInstance *options = Create("g_global_options");
    if (!options)
        return;
    // A document without a view still gets page settings, taken from a default-constructed view.
    const CVorlinView defaults;
    const CVorlinView &view = doc_.view ? *doc_.view : defaults;
    Put(options, "page_high", view.page_high);
    Put(options, "page_width", view.page_width);
    Put(options, "page_rows", view.page_rows);
    Put(options, "page_cols", view.page_cols);
    Put(options, "max_eid", doc_.max_eid);
    Put(options, "shema_name", doc_.shema_name);
    Put(options, "shema_ver", doc_.shema_ver);
    Put(options, "default_dict_path", doc_.default_dict_path);

    CqelAggr fonts;
    for (int i = 0; i < 4; ++i)
        if (CqelInstance *font = MakeFont(doc_.default_font[i], &doc_.font_size[i]))
            fonts.Add(font);
    Put(options, "default_font", fonts);
    Put(options, "qel_group", StringList(list_, doc_.groups));
    Put(options, "obj_width",
        NumberList(list_, doc_.obj_width.data(), static_cast<int>(doc_.obj_width.size())));
    Put(options, "obj_color", NumberList(list_, doc_.obj_color, 4));
    Put(options, "txt_color", NumberList(list_, doc_.txt_color, 4));

    // Needs a list of its own: the loop refills list_ with the comp_list of each type, which would
    // wipe out the instances gathered so far.
    CqelAggr complex_types;
    for (CComplexType &complex : doc_.complex_types) {
        complex.instance = Create("g_complex_type");
        if (!complex.instance)
            continue;
        Put(complex.instance, "id", complex.id);
        Put(complex.instance, "comp_list", StringList(list_, complex.comp_list));
        complex_types.Add(complex.instance);
    }
    Put(options, "cmplx_dict", complex_types);
}

void CDocumentSaver::PutBoxes()
{
    for (int i = 0; i < doc_.boxes.GetSize(); ++i) {
        ReportCount(progress_, i, doc_.boxes.GetSize(), 0, 0.5);
        PutBox(*doc_.boxes[i]);
    }
}

void CDocumentSaver::PutEntity(CqelInstance *instance, const CEntity &entity)
{
    Put(instance, "name", entity.name);
    Put(instance, "description", entity.description);
    Put(instance, "api_var", entity.api_var);
    Put(instance, "prefix", entity.prefix);
    Put(instance, "group", entity.group);
    Put(instance, "id", entity.id);
    Put(instance, "normal_max", entity.normal_max);
    Put(instance, "inherit_max", entity.inherit_max);
    Put(instance, "abstract", Flag(entity.abstract));
}

// Writes what is particular to the kind first, then the position, size and colours that the box
// kinds share. An unknown kind or a refused create leaves the box with a null instance and nothing
// more is written for it.
void CDocumentSaver::PutBox(CBaseRect &box)
{
    const char *type = BoxType(box.kind);
    CqelInstance *instance = type ? Create(type) : nullptr;
    switch (box.kind) {
    case 'a':
        if (instance)
            PutEntity(instance, static_cast<const CEntity &>(box));
        break;
    case 'd':
        Put(instance, "name", box.name);
        break;
    case 's':
        Put(instance, "type", static_cast<const CSimple &>(box).type);
        break;
    case 'n':
        // The check is needed although Put ignores null: MakeFont is evaluated as an argument, so
        // without it a font belonging to no note would be created.
        if (instance) {
            Put(instance, "name", box.name);
            Put(instance, "note_font", MakeFont(box.font, nullptr));
        }
        break;
    case 'c': {
        const auto &construct = static_cast<const CConstruct &>(box);
        Put(instance, "type", Flag(construct.type));
        Put(instance, "name", construct.name);
        // An empty list leaves the attribute unset rather than storing a list of no elements.
        if (!construct.enum_list.empty())
            Put(instance, "enum_list", StringList(list_, construct.enum_list));
        break;
    }
    // Page references ('m') come through here too. Their partners may stand later in the list and
    // have no instance yet, so PutLinks writes the references once the boxes are done.
    default:
        break;
    }
    box.instance = instance;
    if (!instance)
        return;
    Put(instance, "point", MakePoint(box.point.x, box.point.y));
    Put(instance, "size", MakePoint(box.size.cx, box.size.cy));
    PutColors(instance, box.obj_color, box.txt_color);
}

// Returns true to go on with the save, false when the user cancels; the reference in question is
// then selected and shown. One question at most is asked: a reference with neither lines nor a
// partner gets the one about lines.
bool CDocumentSaver::AskAbout(CComposit &composit)
{
    const char *question = nullptr;
    if (composit.attached_lines.IsEmpty())
        question = CDocumentFile::lonely_reference_question;
    else if (!composit.ref_to && !composit.is_target)
        question = CDocumentFile::pointless_reference_question;
    if (!question || AppUserInterface().MessageBox(question, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL)
        return true;
    GoToBox(doc_, composit);
    return false;
}

// The two directions exclude each other: a reference with ref_to writes only that, even if
// refs_from is filled. Sources no longer in the document, or without an instance, are left out of
// the list.
void CDocumentSaver::PutReferences(CqelInstance *instance, const CComposit &composit)
{
    if (composit.ref_to) {
        Put(instance, "ref_to", InstanceOf(composit.ref_to));
        return;
    }
    if (composit.refs_from.IsEmpty())
        return;
    CqelAggr sources;
    for (const CComposit *source : composit.refs_from)
        if (CqelInstance *source_instance = InstanceOf(source))
            sources.Add(source_instance);
    Put(instance, "refs_from", sources);
}

// Stops at the first cancelled question and returns false; the references handled before it have
// already been put into the store. With `ask` false no question appears and the result is true.
bool CDocumentSaver::PutLinks(bool ask)
{
    for (CBaseRect *box : doc_.boxes) {
        if (box->kind != 'm')
            continue;
        auto &composit = static_cast<CComposit &>(*box);
        if (ask && !AskAbout(composit))
            return false;
        if (composit.instance)
            PutReferences(composit.instance, composit);
    }
    return true;
}

void CDocumentSaver::PutLines()
{
    for (int i = 0; i < doc_.lines.GetSize(); ++i) {
        ReportCount(progress_, i, doc_.lines.GetSize(), 0.5, 1);
        if (CConnector *line = doc_.lines[i];
            !line->instance) // a trunk is written early, before its first branch
            PutLine(*line);
    }
}

void CDocumentSaver::PutNormal(CqelInstance *instance, const CNormal &normal)
{
    Put(instance, "name", normal.name);
    Put(instance, "description", normal.description);
    Put(instance, "api_var", normal.api_var);
    Put(instance, "id", normal.id);
    Put(instance, "aggr_type", normal.aggr_type);
    Put(instance, "aggr_opt", Flag(normal.aggr_opt));
    Put(instance, "bound_low", normal.bound_low);
    Put(instance, "bound_hi", normal.bound_hi);
    Put(instance, "is_der_on", normal.is_der_on);
    Put(instance, "der_string", normal.der_string);
    Put(instance, "is_name_on", Flag(normal.is_name_on));
    Put(instance, "is_aggr", Flag(normal.is_aggr));
    Put(instance, "optional_rel", Flag(normal.optional_rel));
    Put(instance, "unique", Flag(normal.unique));
    Put(instance, "label_offset", MakePoint(normal.label_offset.x, normal.label_offset.y));
    Put(instance, "is_bound_on", normal.is_bound_on);
    Put(instance, "my_pos", normal.my_pos);
}

// Expects the trunk's instance to exist already, which PutLine sees to. Without a trunk in the
// document the start point index is left out as well, since it refers to a point of the trunk.
void CDocumentSaver::PutInherit(CqelInstance *instance, CInherit &inherit)
{
    Put(instance, "normal", Flag(inherit.normal));
    CInherit *trunk = inherit.parent;
    if (!trunk || !doc_.lines.Contains(trunk))
        return;
    Put(instance, "parent", trunk->instance);
    Put(instance, "start_point_index", inherit.start_point_index);
}

// A branch first writes its trunk, which in turn writes its own, so a chain is stored from the
// root down; the parent links must therefore come to an end. If the list holds a branch before its
// trunk, the trunk is written during the branch's turn and PutLines skips it later because its
// instance is set. Other kinds than 'N' and 'I' are not written and keep a null instance.
void CDocumentSaver::PutLine(CConnector &line)
{
    CqelInstance *instance = nullptr;
    if (line.kind == 'N') {
        instance = Create("g_normal");
        if (instance)
            PutNormal(instance, static_cast<const CNormal &>(line));
    } else if (line.kind == 'I') {
        auto &inherit = static_cast<CInherit &>(line);
        // The open finds a branch's trunk among the lines read before it.
        if (inherit.parent && doc_.lines.Contains(inherit.parent) && !inherit.parent->instance)
            PutLine(*inherit.parent);
        instance = Create("g_inherit");
        if (instance)
            PutInherit(instance, inherit);
    }
    line.instance = instance;
    if (!instance)
        return;
    // Sharing list_ works here because the trunk is already written and MakePoint does not touch
    // the list. The points must be put before PutColors, which refills it.
    CqelAggr &points = list_;
    points.Reset();
    for (const CPoint &point : line.points)
        if (CqelInstance *point_instance = MakePoint(point.x, point.y))
            points.Add(point_instance);
    Put(instance, "points", points);
    PutColors(instance, line.obj_color, line.txt_color);
    // A line's boxes are always the document's own (deleting a box takes its
    // lines along), so they need no lookup; a partner of a page reference
    // is only a remembered pointer and gets one.
    Put(instance, "start_rect", line.start_rect ? line.start_rect->instance : nullptr);
    Put(instance, "end_rect", line.end_rect ? line.end_rect->instance : nullptr);
}
