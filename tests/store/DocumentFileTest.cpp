/*
 * These tests take documents through save and open and compare what comes back. Most build boxes
 * and lines by hand in the fixture's document, save to a temporary folder, open the file in a
 * second document and compare the two through Dump, which turns a document into text. Others feed
 * hand-written exchange text to the open, or run the saver directly against an altered dictionary.
 * Message boxes end up in the scripted user interface, where a test reads the texts and sets the
 * answers beforehand. A document and its view point at each other, so a test that makes its own
 * document also has to set its view.
 */
#include "store/DocumentFile.h"

#include "DocumentFileFixture.h"
#include "export/ExpressWriter.h"
#include "model/ObjectInfo.h"
#include "store/DocumentSaver.h"
#include "store/QelStepData.h"
#include "symbols/Note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

namespace {

// The casts matter: these members are byte-sized, and a stream would print them as characters
// instead of numbers, so a zero would put an unreadable character into a failure message.
std::string Font(const LOGFONT &f)
{
    std::ostringstream out;
    out << f.lfFaceName << ' ' << f.lfHeight << ' ' << f.lfWidth << ' ' << f.lfEscapement << ' '
        << f.lfOrientation << ' ' << f.lfWeight << ' ' << int(f.lfItalic) << ' ' << int(f.lfUnderline) << ' '
        << int(f.lfStrikeOut) << ' ' << int(f.lfCharSet) << ' ' << int(f.lfOutPrecision) << ' '
        << int(f.lfClipPrecision) << ' ' << int(f.lfQuality) << ' ' << int(f.lfPitchAndFamily);
    return out.str();
}

// Every member the document file keeps, one object per line, references
// written as list indexes, so that two documents compare as text.
std::string Dump(const CVorlinDoc &doc)
{
    std::ostringstream out;
    // The page layout is kept in the view, so a document without one cannot be dumped.
    const CVorlinView &view = *doc.view;
    out << "pages " << view.page_high << ' ' << view.page_width << ' ' << view.page_rows << ' '
        << view.page_cols << "\nschema " << doc.shema_name << ' ' << doc.shema_ver << "\ngroups";
    for (const std::string &group : doc.groups)
        out << " [" << group << ']';
    for (const CComplexType &complex : doc.complex_types) {
        out << "\ncomplex " << complex.id;
        for (const std::string &name : complex.comp_list)
            out << " [" << name << ']';
    }
    out << "\nwidths";
    // All widths are written, however many there are, while the colours and fonts below are read
    // for exactly four classes.
    for (int width : doc.obj_width)
        out << ' ' << width;
    for (int i = 0; i < 4; ++i)
        out << "\nclass " << i << ": colors " << doc.obj_color[i] << ' ' << doc.txt_color[i] << " font "
            << Font(doc.default_font[i]) << " size " << doc.font_size[i];
    for (const CBaseRect *box : doc.boxes) {
        out << "\nbox " << box->kind << " [" << box->name << "] " << box->point.x << ',' << box->point.y
            << ' ' << box->size.cx << 'x' << box->size.cy << " colors " << box->obj_color << ' '
            << box->txt_color << " font " << Font(box->font) << " target " << box->is_target << " lines";
        // Pointers differ between two documents, list positions do not. The order of the attached
        // lines is part of the comparison too: the same lines attached in another order give
        // another text.
        for (const CConnector *line : box->attached_lines)
            out << ' ' << doc.lines.Find(line);
        switch (box->kind) {
        case 'a': {
            const auto &e = static_cast<const CEntity &>(*box);
            out << " entity [" << e.description << "] [" << e.api_var << "] [" << e.prefix << "] [" << e.group
                << "] " << e.id << ' ' << e.normal_max << ' ' << e.inherit_max << ' ' << e.abstract;
            break;
        }
        // A defined type is a CEntity as well, told apart by its kind. Its entity members are left
        // out here, so a difference in them would not show.
        case 'd':
            out << " defined " << static_cast<const CEntity &>(*box).is_defined_type;
            break;
        case 's':
            out << " simple " << static_cast<const CSimple &>(*box).type;
            break;
        case 'c': {
            const auto &c = static_cast<const CConstruct &>(*box);
            out << " construct " << c.type;
            for (const std::string &item : c.enum_list)
                out << " [" << item << ']';
            break;
        }
        case 'm': {
            const auto &m = static_cast<const CComposit &>(*box);
            // Both ends of a page reference are written, so a pair that comes back linked in one
            // direction only makes the texts differ.
            out << " ref_to " << doc.boxes.Find(m.ref_to) << " refs_from";
            for (const CComposit *source : m.refs_from)
                out << ' ' << doc.boxes.Find(source);
            break;
        }
        default:
            break;
        }
    }
    out << "\nref_targets";
    for (const CBaseRect *target : doc.ref_targets)
        out << ' ' << doc.boxes.Find(target);
    for (const CConnector *line : doc.lines) {
        out << "\nline " << line->kind << ' ' << doc.boxes.Find(line->start_rect) << "->"
            << doc.boxes.Find(line->end_rect) << " colors " << line->obj_color << ' ' << line->txt_color
            << " points";
        for (const CPoint &p : line->points)
            out << ' ' << p.x << ',' << p.y;
        // Any line that is not of kind 'N' is cast to CInherit without a further check, so a third
        // kind of line would need a branch of its own here.
        if (line->kind == 'N') {
            const auto &n = static_cast<const CNormal &>(*line);
            out << " [" << n.name << "] [" << n.description << "] [" << n.api_var << "] " << n.id << ' '
                << n.aggr_type << ' ' << n.aggr_opt << ' ' << n.bound_low << ' ' << n.bound_hi << ' '
                << n.is_der_on << " [" << n.der_string << "] " << n.is_name_on << ' ' << n.is_aggr << ' '
                << n.optional_rel << ' ' << n.unique << ' ' << n.label_offset.x << ',' << n.label_offset.y
                << ' ' << n.is_bound_on << ' ' << n.my_pos;
        } else {
            const auto &h = static_cast<const CInherit &>(*line);
            // The parent and the branches are indexes into the list of lines, so two documents
            // match only if their lines stand in the same order.
            out << " pos " << h.my_pos << " normal " << h.normal << " parent " << doc.lines.Find(h.parent)
                << " at " << h.start_point_index << " branches";
            for (const CInherit *branch : h.branches)
                out << ' ' << doc.lines.Find(branch);
        }
    }
    return out.str();
}

// The header's time stamp is the one thing two saves may differ in: the
// second string of FILE_NAME.
std::string WithoutTimeStamp(std::string text)
{
    // In FILE_NAME('t.qelb','2026-12-18T12:00:00',(''), the first ',' between quotes after the
    // name leads to the stamp; the text from three characters further up to the next quote is
    // erased, leaving FILE_NAME('t.qelb','',(''). A search that finds nothing passes npos on to
    // the next step, and the text is returned unchanged.
    const std::size_t name = text.find("FILE_NAME('");
    const std::size_t stamp = name == std::string::npos ? name : text.find("','", name);
    const std::size_t end = stamp == std::string::npos ? stamp : text.find('\'', stamp + 3);
    if (end != std::string::npos)
        text.erase(stamp + 3, end - stamp - 3);
    return text;
}

// Adds one large document to the shared fixture. Tests address its boxes by position, such as 7
// for the filled enumeration and 10 and 11 for the first page-reference pair, so a new box belongs
// at the end of BuildEverything.
class DocumentFileTest : public DocumentFileFixture
{
protected:
    // Every kind of box and line, every attribute option, a ONEOF tree,
    // page-reference pairs, subtypes of two and of three supertypes (one of
    // them over a page-reference pair), groups, complex types, Cyrillic
    // text, colours and fonts.
    void BuildEverything()
    {
        view.page_high = 200;
        view.page_width = 280;
        view.page_rows = 3;
        view.page_cols = 4;
        doc.shema_name = "Схема_изделий";
        doc.shema_ver = 7;
        // The largest identifier is the 57 given to the last entity below, hence 58. The 100 and
        // 101 of the complex types do not count towards it.
        doc.max_eid = 58; // the tools keep it one past the largest identifier
        doc.groups = {"Основные", "Прочие"};
        doc.complex_types = {{100, {"Sub_A", "Sub_B"}, nullptr}, {101, {"Изделие"}, nullptr}};
        doc.obj_width = {2, 1, 5, 1, 4}; // a fifth width no class uses is kept all the same
        doc.obj_color[1] = RGB(10, 20, 30);
        doc.txt_color[3] = RGB(40, 50, 60);
        doc.default_font[2].lfFaceName = "Tahoma";
        doc.default_font[2].lfHeight = -30;
        doc.default_font[2].lfItalic = 1;
        doc.font_size[1] = 40;

        auto *product = AddBox<CEntity>(100, 100, false);
        product->name = "Изделие";
        // The quote and the backslash both have a special meaning inside an exchange-file string,
        // so they come back unchanged only if the writer escapes them and the reader undoes it.
        product->description = "Деталь 'с кавычками' и \\ чертой";
        product->api_var = "pProduct";
        product->prefix = "prd";
        product->group = "Основные";
        product->id = 21;
        product->abstract = true;
        // Matches the two attribute lines that start at this entity below. The inherit_max values
        // likewise match the supertype lines that end at each subtype: one for Sub_A, two for
        // Sub_B and three for the last entity.
        product->normal_max = 2;
        product->obj_color = RGB(200, 0, 0);
        product->txt_color = RGB(0, 0, 255);
        auto *sub_a = AddBox<CEntity>(100, 600, false);
        sub_a->name = "Sub_A";
        sub_a->id = 22;
        sub_a->inherit_max = 1;
        auto *sub_b = AddBox<CEntity>(600, 600, false);
        sub_b->name = "Sub_B";
        sub_b->id = 23;
        sub_b->inherit_max = 2;
        auto *length = AddBox<CEntity>(900, 100, true);
        length->name = "Длина";
        auto *text = AddBox<CSimple>(900, 300, SIMPLE_STRING);
        auto *real = AddBox<CSimple>(900, 500, SIMPLE_REAL);
        auto *choice = AddBox<CConstruct>(1400, 100, true);
        choice->name = "Выбор";
        auto *colour = AddBox<CConstruct>(1400, 400, false);
        colour->name = "Цвет";
        colour->enum_list = {"красный", "зелёный"};
        // An enumeration without items is a case of its own, because its list is not written to
        // the file at all.
        auto *empty = AddBox<CConstruct>(1400, 700, false);
        empty->name = "Пусто";
        auto *note = AddBox<CNote>(2000, 100);
        // The line break inside the text checks that a control character also survives the string
        // encoding.
        note->name = "Заметка\nв две строки";
        note->font = LOGFONT{};
        note->font.lfFaceName = "DejaVu Sans";
        note->font.lfHeight = -40;
        note->font.lfWeight = 700;
        note->font.lfItalic = 1;
        note->font.lfCharSet = RUSSIAN_CHARSET;
        auto *arriving = AddBox<CComposit>(400, 1000, 0);
        auto *target = AddBox<CComposit>(3000, 2500, 1);
        auto *far = AddBox<CEntity>(3400, 2500, false);
        far->name = "Далёкая";
        far->id = 57;
        far->inherit_max = 3;
        // A pair is linked by hand in three places: the arriving side points at its target, the
        // target lists its sources, and the document lists the target. Dump writes all three.
        arriving->ref_to = target;
        target->refs_from.Add(arriving);
        doc.ref_targets.Add(target);

        auto *name = AddLine<CNormal>(product, text, true);
        name->name = "наименование";
        name->description = "полное имя";
        name->api_var = "m_name";
        name->id = 30;
        name->aggr_type = 2;
        name->aggr_opt = true;
        name->bound_low = 1;
        name->bound_hi = 5;
        name->is_der_on = true;
        name->der_string = "a + b";
        // The name is switched off although it has been set above: the text has to be kept even
        // when it is not shown.
        name->is_name_on = false;
        name->is_aggr = false;
        name->unique = true;
        name->is_bound_on = true;
        name->label_offset = {33, -12};
        // AddLine gives a line its two end points; this bend goes between them, so the line has
        // three points and their order is tested as well.
        name->points.insert(name->points.begin() + 1, CPoint{600, 110});
        name->obj_color = RGB(1, 2, 3);
        name->txt_color = RGB(4, 5, 6);
        auto *away = AddLine<CNormal>(product, arriving, false);
        away->name = "дальше";
        away->id = 31;
        away->my_pos = 1;
        AddLine<CNormal>(target, far, false)->id = 0;
        AddLine<CNormal>(choice, length, false)->id = 0;
        AddLine<CNormal>(colour, real, false)->id = 33;

        auto *trunk = AddLine<CInherit>(product, sub_a, true);
        trunk->points = {{150, 200}, {150, 400}, {150, 600}};
        // AddLine would not do for a branch: it attaches the line to both boxes, while a branch is
        // attached to its subtype only and reaches the supertype through the trunk.
        auto *branch = new CInherit(&view, true);
        branch->start_rect = product;
        branch->end_rect = sub_b;
        branch->parent = trunk;
        // Index 1 is the trunk's point 150,400, which is also the first point of the branch. The
        // two have to agree for the branch to start on the trunk.
        branch->start_point_index = 1;
        branch->points = {{150, 400}, {650, 400}, {650, 600}};
        sub_b->attached_lines.Add(branch);
        trunk->branches.Add(branch);
        // The branch is added after its trunk because a save writes them in that order. The other
        // way round, the reopened lines would have other indexes and the dumps would differ.
        doc.lines.Add(branch);
        branch->my_pos = 0;
        // Positions of supertype lines are not in the file but are dealt out on opening, in the
        // order of the lines. The lines into this entity are therefore added as 0, 1 and 2, and
        // those into Sub_B as 0 and 1; any other numbering would make the dumps differ.
        AddLine<CInherit>(sub_a, far, false)->my_pos = 0;
        auto *super_arriving = AddBox<CComposit>(2500, 1000, 0);
        auto *super_target = AddBox<CComposit>(3400, 2000, 1);
        super_arriving->ref_to = super_target;
        super_target->refs_from.Add(super_arriving);
        doc.ref_targets.Add(super_target);
        AddLine<CInherit>(product, super_arriving, false);
        AddLine<CInherit>(super_target, far, false)->my_pos = 1;
        AddLine<CInherit>(sub_b, far, false)->my_pos = 2;
        AddLine<CInherit>(sub_a, sub_b, false)->my_pos = 1;
    }
};

TEST_F(DocumentFileTest, EverythingSurvivesSaveOpenAndSaveAgain)
{
    BuildEverything();
    std::filesystem::create_directories(folder / "one");
    std::filesystem::create_directories(folder / "two");
    // Both files have the same name, in two folders, so that a file name in the header cannot make
    // the saved texts differ; only the time stamp is taken out before they are compared.
    const std::string first = PathOf("one/model.qelb");
    const std::string second = PathOf("two/model.qelb");
    ASSERT_TRUE(doc.OnSaveDocument(first));
    // The text after << is evaluated only when the check fails, that is, when there is at least
    // one message, so front() is never called on an empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;

    CVorlinDoc reopened;
    CVorlinView reopened_view(&reopened);
    reopened.view = &reopened_view;
    ASSERT_TRUE(reopened.OnOpenDocument(first));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(Dump(reopened), Dump(doc));
    ASSERT_TRUE(reopened.OnSaveDocument(second));
    // Comparing the files as text goes further than the dumps: it also covers instance numbers,
    // their order and anything that Dump does not write.
    EXPECT_EQ(WithoutTimeStamp(ReadFile(second)), WithoutTimeStamp(ReadFile(first)));
}

// A file of count entities, each with its simple type and an attribute line
// between them, boxes first and lines after, as a save writes them. With
// far_references the first entity takes its point from the end of the file
// and the last line its first point from the start, where an ordinary file
// has those points beside their objects.
std::string ManyObjects(int count, bool far_references)
{
    // The pairs stand in a grid, 100 to a row, 600 apart across and 150 down. Pair 11999, for
    // example, starts at 99 * 600 = 59400 across and 119 * 150 = 17850 down.
    const auto x_of = [](int i) { return (i % 100) * 600; };
    const auto y_of = [](int i) { return (i / 100) * 150; };
    const int last = count - 1;
    // Numbers are handed out in blocks from 10: six for an entity with its simple type and their
    // four points, then four for each line with its three points. The number after them all is
    // free; with 12000 pairs it is 120010.
    const int last_id = 10 + 6 * count + 4 * count;
    // Point 9 repeats the first point of the last line, and the point at the very end repeats that
    // of the first entity. Both are written in either variant, so the two files describe the same
    // diagram and differ only in which point is referred to.
    std::string data =
        "#1=G_GLOBAL_OPTIONS(210,297,100,100,20,'',0,'',(),(),(1,1,3,1),(0,0,0,0),(0,0,0,0),());\n"
        "#9=QEL_POINT(" +
        std::to_string(x_of(last) + 200) + "," + std::to_string(y_of(last) + 20) + ");\n";
    const auto point = [&](int id, int x, int y) {
        data +=
            "#" + std::to_string(id) + "=QEL_POINT(" + std::to_string(x) + "," + std::to_string(y) + ");\n";
    };
    for (int i = 0; i < count; ++i) {
        const int box = 10 + 6 * i;
        // For the first entity this refers forward to the last instance of the file, so it cannot
        // be built from the instances around it alone.
        const int entity_point = i == 0 && far_references ? last_id : box + 1;
        data += "#" + std::to_string(box) + "=G_ENTITY(#" + std::to_string(entity_point) + ",#" +
                std::to_string(box + 2) + ",(0,0),'E" + std::to_string(i) + "','','','','',20,1,0,0);\n";
        point(box + 1, x_of(i), y_of(i));
        point(box + 2, 200, 100);
        data += "#" + std::to_string(box + 3) + "=G_SIMPLE(#" + std::to_string(box + 4) + ",#" +
                std::to_string(box + 5) + ",(0,0),0);\n";
        point(box + 4, x_of(i) + 350, y_of(i));
        point(box + 5, 200, 50);
    }
    for (int i = 0; i < count; ++i) {
        // The same formula as in the first loop, so a line finds its entity at the start of the
        // block and the simple type three numbers on. Changing the size of a block means changing
        // both loops and last_id.
        const int box = 10 + 6 * i;
        const int line = 10 + 6 * count + 4 * i;
        // The opposite case: the last line refers back to a point near the start, which must still
        // be readable after the values of early objects have been freed.
        const int first_point = i == last && far_references ? 9 : line + 1;
        data += "#" + std::to_string(line) + "=G_NORMAL((#" + std::to_string(first_point) + ",#" +
                std::to_string(line + 2) + "),(0,0),#" + std::to_string(box) + ",#" +
                std::to_string(box + 3) + ",'a" + std::to_string(i) + "','','',30,3,0,0,10,.F.,'',1,1,0,0,#" +
                std::to_string(line + 3) + ",.F.,0);\n";
        point(line + 1, x_of(i) + 200, y_of(i) + 20);
        point(line + 2, x_of(i) + 350, y_of(i) + 20);
        point(line + 3, 20, 0);
    }
    point(last_id, x_of(0), y_of(0));
    return Exchange(data);
}

TEST_F(DocumentFileTest, ALargeFileOpensWholeWhateverWhereItsPointsStand)
{
    // Large enough that the store frees the values of the first objects
    // while the last are built.
    constexpr int count = 12000;
    CVorlinDoc plain;
    CVorlinView plain_view(&plain);
    plain.view = &plain_view;
    ASSERT_TRUE(plain.OnOpenDocument(WriteFile("plain.qelb", ManyObjects(count, false))));
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile("far.qelb", ManyObjects(count, true))));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    ASSERT_EQ(doc.lines.GetSize(), count);
    EXPECT_EQ(doc.boxes[0]->point, (CPoint{0, 0}));
    // The last pair is number 11999, in column 99 and row 119. Its line starts 200 to the right of
    // the entity's corner and 20 below it, at 59600,17870.
    EXPECT_EQ(doc.lines[count - 1]->points.front(), (CPoint{99 * 600 + 200, 119 * 150 + 20}));
    EXPECT_EQ(Dump(doc), Dump(plain));

    // The objects keep nothing of the file's population; a save makes its own.
    EXPECT_EQ(doc.store->GetInstanceCount(), 0u);
    // The line is taken off both boxes and out of the list before it goes to the trash, so that
    // nothing in the document still refers to it when the save empties the trash.
    CConnector *deleted = doc.lines[0];
    deleted->start_rect->attached_lines.Remove(deleted);
    deleted->end_rect->attached_lines.Remove(deleted);
    doc.lines.Remove(deleted);
    doc.trash_lines.push_back(deleted);
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("saved.qelb")));
    CVorlinDoc saved;
    CVorlinView saved_view(&saved);
    saved.view = &saved_view;
    ASSERT_TRUE(saved.OnOpenDocument(PathOf("saved.qelb")));
    // Each pair consists of two boxes, so deleting a line leaves all 24000 of them.
    EXPECT_EQ(saved.boxes.GetSize(), 2 * count);
    ASSERT_EQ(saved.lines.GetSize(), count - 1);
    // The first line was a0; with it gone, the next one moves up and the rest keep their order.
    EXPECT_EQ(saved.lines[0]->name, "a1");
}

// Checks what the open works out for itself rather than reads. None of these members appear in
// Dump, so the comparison of two dumps would not notice if they were wrong.
TEST_F(DocumentFileTest, OpenRunsTheFixUps)
{
    BuildEverything();
    const std::string path = PathOf("model.qelb");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVorlinDoc reopened;
    CVorlinView reopened_view(&reopened);
    reopened.view = &reopened_view;
    ASSERT_TRUE(reopened.OnOpenDocument(path));

    EXPECT_EQ(reopened.max_eid, 58); // one past the largest identifier, whatever the file says
    EXPECT_EQ(reopened.path_name, path);
    EXPECT_FALSE(reopened.modified);
    for (const CConnector *line : reopened.lines) {
        if (line->kind == 'N') {
            EXPECT_EQ(static_cast<const CNormal *>(line)->label_moved, 1) << line->name;
        }
    }
    // Entities, defined types and constructs have their names listed, in the order of the boxes.
    // Simple types, page references and the note do not, although the note has a text in its name.
    const std::vector<std::string> names = {"Изделие", "Sub_A", "Sub_B", "Длина",
                                            "Выбор",   "Цвет",  "Пусто", "Далёкая"};
    EXPECT_EQ(reopened.used_names, names);
    EXPECT_EQ(reopened.name_counter, 8);
    const auto *product = static_cast<const CEntity *>(reopened.boxes[0]);
    // Only the two attribute lines that start at the entity count; the inheritance lines that
    // start there add no name.
    EXPECT_EQ(product->attr_names, (std::vector<std::string>{"наименование", "дальше"}));
    EXPECT_EQ(product->attr_counter, 2);
}

// After a save, the instance pointers lead into the document's own store, which is why the
// attributes can be read back from it here without opening the file.
TEST_F(DocumentFileTest, EveryObjectRemembersItsInstance)
{
    BuildEverything();
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("model.qelb")));
    for (const CBaseRect *box : doc.boxes)
        EXPECT_NE(box->instance, nullptr) << box->name;
    for (const CConnector *line : doc.lines)
        EXPECT_NE(line->instance, nullptr) << line->name;
    for (const CComplexType &complex : doc.complex_types)
        EXPECT_NE(complex.instance, nullptr) << complex.id;

    // The target side writes the arriving sides, the arriving side its partner.
    const CBaseRect *arriving = doc.boxes[10];
    const CBaseRect *target = doc.boxes[11];
    CqelInstance *partner = nullptr;
    ASSERT_TRUE(doc.store->GetAttrBN(arriving->instance, "ref_to", partner));
    EXPECT_EQ(partner, target->instance);
    CqelAggr sources;
    ASSERT_TRUE(doc.store->GetAttrBN(target->instance, "refs_from", sources));
    ASSERT_EQ(sources.GetSize(), 1);
    EXPECT_EQ(sources[0].GetInstance(), arriving->instance);
    // The same attribute was read successfully from the arriving side above, so the refusal means
    // that it has no value on the target, not that its name is unknown.
    EXPECT_FALSE(doc.store->GetAttrBN(target->instance, "ref_to", partner));
    // An empty enumeration writes no list.
    EXPECT_FALSE(doc.store->GetAttrBN(doc.boxes[8]->instance, "enum_list", sources));
    // The counterpart with two items shows that enum_list is the right name and that the refusal
    // above comes from the missing list.
    EXPECT_TRUE(doc.store->GetAttrBN(doc.boxes[7]->instance, "enum_list", sources));
}

TEST_F(DocumentFileTest, SaveEmptiesTheUndoHistoryAndTheTrash)
{
    AddBox<CEntity>(100, 100, false);
    doc.trash_boxes.push_back(new CEntity(&view, false));
    doc.PushUndo(new CObjectInfo);
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("model.qelb")));
    EXPECT_TRUE(doc.trash_boxes.empty());
    EXPECT_TRUE(doc.undo_list.IsEmpty());
    // A position of -1 goes with an empty history.
    EXPECT_EQ(doc.undo_pos, -1);
}

TEST_F(DocumentFileTest, SaveClearsTheModifiedFlagOnlyOnSuccess)
{
    AddBox<CEntity>(100, 100, false);
    doc.modified = true;
    // The folder is never created, so the file cannot be written. The save has to report this with
    // the path in its message and leave the flag set, since the changes are still nowhere on disk.
    EXPECT_FALSE(doc.OnSaveDocument(PathOf("no/such/folder/model.qelb")));
    EXPECT_TRUE(doc.modified);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("no/such/folder"), std::string::npos) << ui.messages[0].text;
    // The same document is then saved to a proper path, which shows that a failed attempt does not
    // prevent the next one.
    EXPECT_TRUE(doc.OnSaveDocument(PathOf("model.qelb")));
    EXPECT_FALSE(doc.modified);
}

TEST_F(DocumentFileTest, BranchBeforeItsTrunkIsWrittenAfterIt)
{
    auto *super = AddBox<CEntity>(100, 100, false);
    auto *first = AddBox<CEntity>(100, 600, false);
    auto *second = AddBox<CEntity>(600, 600, false);
    first->inherit_max = 1;
    second->inherit_max = 1;
    auto *branch = new CInherit(&view, true);
    branch->start_rect = super;
    branch->end_rect = second;
    branch->points = {{150, 400}, {650, 400}, {650, 600}};
    branch->start_point_index = 1;
    second->attached_lines.Add(branch);
    doc.lines.Add(branch);
    auto *trunk = AddLine<CInherit>(super, first, true);
    trunk->points = {{150, 200}, {150, 400}, {150, 600}};
    trunk->branches.Add(branch);
    branch->parent = trunk;

    const std::string path = PathOf("model.qelb");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVorlinDoc reopened;
    CVorlinView reopened_view(&reopened);
    reopened.view = &reopened_view;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    ASSERT_EQ(reopened.lines.GetSize(), 2);
    const auto *loaded_trunk = static_cast<const CInherit *>(reopened.lines[0]);
    const auto *loaded_branch = static_cast<const CInherit *>(reopened.lines[1]);
    EXPECT_EQ(loaded_branch->parent, loaded_trunk);
    EXPECT_EQ(loaded_trunk->branches.Find(loaded_branch), 0);
    // The supertype knows the trunk only. If the open attached the branch to it as well, the
    // document would differ from the one that was saved.
    EXPECT_FALSE(reopened.boxes[0]->attached_lines.Contains(loaded_branch));
}

// The file keeps no position for an inheritance line: the open hands the
// positions out again in the order of the lines, and the exports list every
// supertype as before.
TEST_F(DocumentFileTest, SupertypesKeepTheirOrderThroughSaveAndOpen)
{
    struct Case
    {
        const char *name;
        std::vector<int> positions; // of the supertype lines, in lines order
        int inherit_max;
        bool over_page_reference; // the second supertype reaches the subtype over a pair
        const char *clause;
    };
    // In the last case the positions are 0 and 2 and become 0 and 1 on opening. The exported
    // clause must be the same for both, because the gap stands for no supertype.
    const Case cases[] = {
        {"two", {0, 1}, 2, false, "SUBTYPE OF (Super0 , Super1 );"},
        {"three, one over a pair", {0, 1, 2}, 3, true, "SUBTYPE OF (Super0 , Super1 , Super2 );"},
        {"a gap left by an undone line", {0, 2}, 3, false, "SUBTYPE OF (Super0 , Super1 );"},
    };
    for (const Case &c : cases) {
        CVorlinDoc built;
        CVorlinView built_view(&built);
        built.view = &built_view;
        auto *sub = new CEntity(&built_view, false);
        sub->name = "Sub";
        sub->inherit_max = c.inherit_max;
        built.boxes.Add(sub);
        // Does the work of the fixture's AddLine for the document of the current case; AddLine
        // itself would add the line to the fixture's own document.
        auto connect = [&](CBaseRect *from, CBaseRect *to) {
            auto *line = new CInherit(&built_view, false);
            line->start_rect = from;
            line->end_rect = to;
            line->points = {from->point, to->point};
            from->attached_lines.Add(line);
            to->attached_lines.Add(line);
            built.lines.Add(line);
            return line;
        };
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            auto *super = new CEntity(&built_view, false);
            super->name = "Super" + std::to_string(i);
            built.boxes.Add(super);
            CBaseRect *from = super;
            // The second supertype goes to the arriving reference and continues from the target,
            // so the export has to follow the pair back to find Super1. The position is set on the
            // line that ends at the subtype, not on the one into the reference.
            if (c.over_page_reference && i == 1) {
                auto *arriving = new CComposit(&built_view, 0);
                auto *target = new CComposit(&built_view, 1);
                built.boxes.Add(arriving);
                built.boxes.Add(target);
                arriving->ref_to = target;
                target->refs_from.Add(arriving);
                built.ref_targets.Add(target);
                connect(super, arriving);
                from = target;
            }
            connect(from, sub)->my_pos = c.positions[i];
        }
        const std::string before = ExpressWriter::EntityBlock(*sub);
        // Checked before the save, because comparing the two exports alone would also succeed if
        // both lacked the clause in the same way.
        ASSERT_NE(before.find(c.clause), std::string::npos) << c.name << ":\n" << before;

        const std::string path = PathOf("supertypes.qelb");
        ASSERT_TRUE(built.OnSaveDocument(path)) << c.name;
        CVorlinDoc reopened;
        CVorlinView reopened_view(&reopened);
        reopened.view = &reopened_view;
        ASSERT_TRUE(reopened.OnOpenDocument(path)) << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name << ": " << ui.messages.front().text;
        // The subtype was added first, so it is box 0 in the reopened document too.
        EXPECT_EQ(ExpressWriter::EntityBlock(static_cast<const CEntity &>(*reopened.boxes[0])), before)
            << c.name;
    }
}

struct QuestionCase
{
    const char *name;
    bool with_line; // without a line the page reference is lonely
    const char *question;
};

// Listings and failures show the case by its name.
void PrintTo(const QuestionCase &c, std::ostream *out)
{
    *out << c.name;
}

// Runs each test twice, for a reference without any line and for one that has a line but no
// partner. The entity is box 0 and the reference box 1, which the checks after reopening rely on.
class PageReferenceQuestionTest : public DocumentFileFixture,
                                  public ::testing::WithParamInterface<QuestionCase>
{
protected:
    // An entity and an arriving page reference without a partner.
    CComposit *BuildReference()
    {
        auto *entity = AddBox<CEntity>(100, 100, false);
        auto *reference = AddBox<CComposit>(600, 100, 0);
        if (GetParam().with_line)
            AddLine<CNormal>(entity, reference, false);
        return reference;
    }
};

TEST_P(PageReferenceQuestionTest, CancelGoesToTheReferenceAndWritesNothing)
{
    CComposit *reference = BuildReference();
    // The reference is moved far from the origin, and the zoom is set to something other than 1.0
    // below, so that the checks on both at the end can only succeed if the save really moved the
    // view.
    reference->point = {2600, 1500};
    // A file with other contents is already there. That it stays as it was shows that the question
    // is asked before the file is touched.
    const std::string path = WriteFile("model.qelb", "the previous file");
    view.SetClientSize({400, 300});
    view.SetZoom(2.0, false);
    ui.answers = {IDCANCEL};
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetParam().question);
    EXPECT_EQ(ui.messages[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadFile(path), "the previous file");
    EXPECT_EQ(doc.current_box, reference);
    EXPECT_EQ(doc.selected_boxes, std::vector<CBaseRect *>{reference});
    EXPECT_TRUE(reference->selected);
    // The window shows it at zoom 1.0, its corner a window's size in tenths
    // of a millimetre from the window's corner.
    EXPECT_EQ(view.zoom, 1.0);
    // With a window of 400 by 300 this comes to 2200,1200, which places the reference's corner at
    // the opposite corner of the window's first span.
    EXPECT_EQ(view.ScrollPosition(), (CPoint{2600 - 400, 1500 - 300}));
}

TEST_P(PageReferenceQuestionTest, CancelFlashesTheReferenceOnlyWhenHighlightingIsOn)
{
    CComposit *reference = BuildReference();
    const std::string path = PathOf("model.qelb");
    for (const bool highlight : {false, true}) {
        doc.highlight_item = highlight;
        // Ends a flash left from an earlier round, so that Running() tells about this save alone.
        view.highlight.Stop();
        ui.answers = {IDCANCEL};
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_EQ(view.highlight.Running(), highlight);
        // Two cancelled saves in a row still leave the reference selected once, not twice.
        EXPECT_EQ(doc.selected_boxes, std::vector<CBaseRect *>{reference});
    }
}

TEST_P(PageReferenceQuestionTest, OkSavesTheReferenceUnchanged)
{
    BuildReference();
    const std::string path = PathOf("model.qelb");
    ui.answers = {IDOK};
    EXPECT_TRUE(doc.OnSaveDocument(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetParam().question);
    // Asked again on every save.
    ui.answers = {IDOK};
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ui.messages.size(), 2u);

    CVorlinDoc reopened;
    CVorlinView reopened_view(&reopened);
    reopened.view = &reopened_view;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.boxes.GetSize(), 2);
    EXPECT_EQ(reopened.boxes[1]->kind, 'm');
    EXPECT_EQ(reopened.lines.GetSize(), GetParam().with_line ? 1 : 0);
}

// The case name becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there, so a new case must not have spaces in its name.
INSTANTIATE_TEST_SUITE_P(
    Questions, PageReferenceQuestionTest,
    ::testing::Values(QuestionCase{"lonely", false, CDocumentFile::lonely_reference_question},
                      QuestionCase{"pointless", true, CDocumentFile::pointless_reference_question}),
    [](const auto &info) { return std::string(info.param.name); });

// A target needs no arriving side to be saved in silence; the questions concern the arriving side
// of a pair.
TEST_F(DocumentFileTest, TargetWithItsLineAsksNothing)
{
    auto *target = AddBox<CComposit>(100, 100, 1);
    AddLine<CNormal>(target, AddBox<CEntity>(600, 100, false), false);
    EXPECT_TRUE(doc.OnSaveDocument(PathOf("model.qelb")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentFileTest, SaverNamesWhatTheDictionaryRefuses)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *refusal;
    };
    // The first case leaves the dictionary as it is and expects no refusal, which shows that the
    // later refusals come from the altered text. The others rename an entity type and change the
    // type of one attribute, and each names exactly what no longer fits.
    const Case cases[] = {
        {"", "", ""},
        {"g_note", "g_notes", "экземпляр g_note"},
        {"abstract : INTEGER", "abstract : BOOLEAN", "атрибут g_entity.abstract"},
    };
    // One entity and one note are enough: each altered dictionary refuses something in one of
    // them.
    AddBox<CEntity>(100, 100, false);
    AddBox<CNote>(500, 100);
    const std::string dictionary =
        ReadFile(std::string(VORLIN_SOURCE_DIR) + "/resources/Express_data_shema.exp");
    for (const Case &c : cases) {
        std::string text = dictionary;
        // An empty search text is found at every position and would keep the loop running for
        // ever, so the first case skips it. Moving on by the length of the replacement is needed
        // as well: g_notes contains g_note, and a search from the same place would find it again
        // without end.
        for (std::size_t at = 0; *c.from && (at = text.find(c.from, at)) != std::string::npos;
             at += strlen(c.to))
            text.replace(at, strlen(c.from), c.to);
        CqelStepData store;
        ASSERT_TRUE(store.LoadDictionaryText(text)) << c.to << ": " << store.LastError().Describe();
        CDocumentSaver saver(doc, store);
        // Boxes are put before lines because a line refers to the instances of the boxes at its
        // ends.
        saver.PutGlobalOptions();
        saver.PutBoxes();
        ASSERT_TRUE(saver.PutLinks());
        saver.PutLines();
        EXPECT_EQ(saver.Refusals(), c.refusal);
    }
}

class ExampleFileTest : public DocumentFileFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(ExampleFileTest, OpensWithoutComplaintAndSurvivesARoundTrip)
{
    const std::string example = std::string(VORLIN_SOURCE_DIR) + "/examples/" + GetParam() + ".qelb";
    ASSERT_TRUE(doc.OnOpenDocument(example));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    // Without these two checks, a file that opened as an empty document would pass, since two
    // empty documents give equal dumps.
    EXPECT_FALSE(doc.boxes.IsEmpty());
    EXPECT_FALSE(doc.lines.IsEmpty());

    const std::string copy = PathOf("copy.qelb");
    ASSERT_TRUE(doc.OnSaveDocument(copy));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    CVorlinDoc reopened;
    CVorlinView reopened_view(&reopened);
    reopened.view = &reopened_view;
    ASSERT_TRUE(reopened.OnOpenDocument(copy));
    EXPECT_EQ(Dump(reopened), Dump(doc));
}

// Each value serves both as the name of a file in the examples folder and as part of the test
// name, so it has to suit both.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleFileTest,
                         ::testing::Values("first_steps", "library", "all_symbols"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(DocumentFileTest, TheFullExampleShowsEverySymbolAndLineOption)
{
    ASSERT_TRUE(doc.OnOpenDocument(std::string(VORLIN_SOURCE_DIR) + "/examples/all_symbols.qelb"));
    std::set<char> kinds;
    std::set<int> simple_types, aggregates, pages;
    for (const CBaseRect *box : doc.boxes) {
        kinds.insert(box->kind);
        pages.insert(box->PageNumber());
        if (box->kind == 's')
            simple_types.insert(static_cast<const CSimple *>(box)->type);
    }
    // Each flag stays on once a single line has the option, so the options may be spread over
    // different lines of the example.
    bool optional = false, derived = false, unnamed = false, bounded = false, unique = false,
         aggr_opt = false;
    bool branch = false, plain_inherit = false;
    for (const CConnector *line : doc.lines) {
        if (line->kind == 'N') {
            const auto *n = static_cast<const CNormal *>(line);
            // The type of aggregate is counted only where is_aggr is off; lines with the flag on
            // are left out of the set.
            if (!n->is_aggr)
                aggregates.insert(n->aggr_type);
            optional |= n->optional_rel;
            derived |= n->is_der_on;
            unnamed |= !n->is_name_on;
            bounded |= n->is_bound_on;
            unique |= n->unique;
            aggr_opt |= n->aggr_opt;
        } else {
            const auto *i = static_cast<const CInherit *>(line);
            // A line with a parent is a branch of a tree. A line with normal off counts as plain,
            // and the example has to contain both.
            branch |= i->parent != nullptr;
            plain_inherit |= !i->normal;
        }
    }
    EXPECT_EQ(kinds, (std::set<char>{'a', 'd', 's', 'c', 'm', 'n'}));
    EXPECT_EQ(simple_types.size(), 8u);
    EXPECT_EQ(aggregates, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(optional && derived && unnamed && bounded && unique && aggr_opt);
    EXPECT_TRUE(branch && plain_inherit);
    // A lower limit, so the example may spread over more pages, whereas the sets above and the
    // number of targets below must match exactly.
    EXPECT_GE(pages.size(), 3u);
    EXPECT_EQ(doc.ref_targets.GetSize(), 2);
}

} // namespace
