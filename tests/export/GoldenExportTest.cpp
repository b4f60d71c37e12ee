#include "DiagramBuilder.h"

#include "export/DictWriter.h"
#include "export/ExpressWriter.h"
#include "export/HtmlWriter.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Person with one STRING attribute.
void BuildPerson(DiagramBuilder &b)
{
    b.doc.shema_name = "Shop";
    b.doc.shema_ver = 3;
    CEntity &person = b.Entity("Person", 20);
    CSimple &text = b.Simple(SIMPLE_STRING);
    b.Attribute(person, "name", text, 21);
}

// Shape: an abstract supertype of ONEOF(Circle, Square).
void BuildShape(DiagramBuilder &b)
{
    b.doc.shema_name = "Shapes";
    CEntity &shape = b.Entity("Shape", 20);
    shape.abstract = true;
    CEntity &circle = b.Entity("Circle", 21);
    CEntity &square = b.Entity("Square", 22);
    CSimple &real = b.Simple(SIMPLE_REAL);
    CInherit &trunk = b.Inherit(shape, circle);
    b.Branch(trunk, square);
    b.Attribute(circle, "radius", real, 23);
}

// ANDOR subtypes, a supertype that is itself a subtype, two supertypes with
// a gap between their positions, and a lone subtype that makes no clause.
void BuildInheritance(DiagramBuilder &b)
{
    b.doc.shema_name = "Transport";
    CEntity &thing = b.Entity("Thing", 20);
    CEntity &vehicle = b.Entity("Vehicle", 21);
    CEntity &car = b.Entity("Car", 22);
    CEntity &boat = b.Entity("Boat", 23);
    CEntity &named = b.Entity("Named", 24);
    CEntity &base = b.Entity("Base", 25);
    base.abstract = true;
    CEntity &derived = b.Entity("Derived", 26);
    b.Inherit(thing, vehicle);
    b.Inherit(vehicle, car);
    b.Inherit(vehicle, boat);
    b.Inherit(named, car).my_pos = 2;
    car.inherit_max = 3;
    b.Inherit(base, derived);
}

// Names followed through page references, one reference without partner,
// a SELECT reaching an entity over a page reference, and a note.
void BuildPageReferences(DiagramBuilder &b)
{
    b.doc.shema_name = "Orders";
    b.doc.shema_ver = 1;
    CEntity &order = b.Entity("Order", 20);
    CEntity &customer = b.Entity("Customer", 22);
    CEntity &card = b.Entity("Card", 24);
    CConstruct &payment = b.Select("Payment");
    b.Attribute(order, "customer", b.Jump(customer), 21);
    b.Attribute(order, "lost", b.PageReference(0), 23);
    b.Attribute(order, "pay", payment, 25);
    b.Attribute(payment, "", card);
    b.Attribute(payment, "", b.Jump(customer));
    b.Note().name = "Note";
}

void BuildEmpty(DiagramBuilder &) {}

// Every attribute form: optional, aggregates with and without an upper
// bound, OPTIONAL and UNIQUE elements, a derivation, comments, a defined
// type over a LIST, an enumeration and a defined type without line.
// Positions differ from the list order.
void BuildAttributes(DiagramBuilder &b)
{
    b.doc.shema_name = "Catalogue";
    b.doc.shema_ver = 12;
    CEntity &sample = b.Entity("Sample", 20);
    sample.api_var = "sample_ent";
    sample.description = "Образец изделия";
    CEntity &part = b.Entity("Part", 9);
    CEntity &part_list = b.DefinedType("PartList");
    CEntity &empty = b.DefinedType("Unset");
    CConstruct &colour = b.Enumeration("Colour", {"RED", "GREEN"});
    CSimple &text = b.Simple(SIMPLE_STRING);
    CSimple &real = b.Simple(SIMPLE_REAL);

    CNormal &title = b.Attribute(sample, "title", text, 21);
    title.optional_rel = true;
    title.description = "Заголовок";
    title.api_var = "title_attr";
    CNormal &parts = b.Attribute(sample, "parts", part_list, 22);
    parts.is_aggr = false;
    parts.aggr_type = 3;
    parts.bound_low = 1;
    parts.unique = true;
    CNormal &grid = b.Attribute(sample, "grid", real, 23);
    grid.is_aggr = false;
    grid.aggr_type = 0;
    grid.is_bound_on = true;
    grid.bound_hi = 5;
    grid.aggr_opt = true;
    CNormal &area = b.Attribute(sample, "area", real, 24);
    area.is_der_on = true;
    area.der_string = "width * height";
    b.Attribute(sample, "colour", colour, 25);
    std::swap(grid.my_pos, area.my_pos);

    CNormal &list = b.Attribute(part_list, "", part);
    list.is_aggr = false;
    list.aggr_type = 2;
    (void)empty;
}

// Entities out of identifier order, an attribute redeclared from the
// supertype's supertype and complex types with and without matches.
void BuildDictOrder(DiagramBuilder &b)
{
    b.doc.shema_name = "Dict";
    b.doc.shema_ver = 4;
    CEntity &gamma = b.Entity("Gamma", 7);
    CEntity &alpha = b.Entity("Alpha", 3);
    CEntity &beta = b.Entity("Beta", 5);
    CSimple &text = b.Simple(SIMPLE_STRING);
    CSimple &number = b.Simple(SIMPLE_INTEGER);
    b.Inherit(alpha, beta);
    b.Inherit(beta, gamma);
    b.Attribute(gamma, "label", text, 31);
    b.Attribute(alpha, "label", text, 30);
    b.Attribute(gamma, "other", number, 32).optional_rel = true;
    b.Attribute(beta, "size", number, 29);
    b.doc.complex_types = {{40, {"Alpha", "Beta"}, nullptr},
                           {41, {"Gamma", "Nobody", "Gamma"}, nullptr},
                           {42, {"Ghost"}, nullptr}};
}

// Groups in the list page, names sorted without regard to case, a red
// entity, and texts that must not become markup.
void BuildGroups(DiagramBuilder &b)
{
    b.doc.shema_name = "Groups";
    b.doc.groups = {"Core", "Empty"};
    CEntity &zeta = b.Entity("zeta", 20);
    zeta.group = "Core";
    CEntity &alpha = b.Entity("Alpha", 21);
    alpha.group = "Core";
    alpha.obj_color = RGB(255, 0, 0);
    alpha.description = "<script>alert(1)</script> & \"x\"";
    b.Entity("beta", 22);
    b.Entity("Stray", 23).group = "Missing";
    CSimple &text = b.Simple(SIMPLE_STRING);
    CEntity &name = b.DefinedType("Name");
    b.Attribute(name, "", text);
    b.Enumeration("colour", {"RED", "<GREEN>"});
    CConstruct &shape = b.Select("Shape");
    b.Attribute(shape, "", alpha);
    CNormal &note = b.Attribute(alpha, "note", text, 24);
    note.obj_color = RGB(0, 0, 255);
    note.description = "a < b";
}

struct GoldenCase
{
    const char *name;
    std::function<void(DiagramBuilder &)> build;
    std::vector<std::string> outputs; // golden file extensions
};

const GoldenCase golden_cases[] = {
    {"person", BuildPerson, {"exp", "dict", "data.html"}},
    {"shape", BuildShape, {"exp", "dict", "data.html"}},
    {"inheritance", BuildInheritance, {"exp", "dict"}},
    {"pageref", BuildPageReferences, {"exp", "dict", "data.html"}},
    {"empty", BuildEmpty, {"exp", "dict", "data.html", "list.html"}},
    {"attributes", BuildAttributes, {"exp", "dict", "data.html"}},
    {"dict_order", BuildDictOrder, {"dict"}},
    {"groups", BuildGroups, {"exp", "data.html", "list.html"}},
};

std::string Produce(const CVorlinDoc &doc, const std::string &output)
{
    if (output == "exp")
        return ExpressWriter::Write(doc);
    if (output == "dict")
        return DictWriter::Write(doc);
    if (output == "data.html")
        return HtmlWriter::DataPage(doc);
    return HtmlWriter::ListPage(doc, "model");
}

// A mismatch leaves the text produced beside the test program, to diff.
void KeepActual(const std::string &file, const std::string &text)
{
    std::filesystem::create_directories("export-actual");
    std::ofstream("export-actual/" + file, std::ios::binary) << text;
}

TEST(GoldenExport, MatchesTheGoldenFiles)
{
    ScriptedUserInterface ui;
    for (const GoldenCase &golden : golden_cases) {
        DiagramBuilder builder;
        golden.build(builder);
        for (const std::string &output : golden.outputs) {
            const std::string file = std::string(golden.name) + "." + output;
            const std::string expected = Golden(file);
            const std::string actual = Produce(builder.doc, output);
            EXPECT_FALSE(expected.empty()) << file << " is missing";
            EXPECT_EQ(actual, expected) << file;
            if (actual != expected)
                KeepActual(file, actual);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
