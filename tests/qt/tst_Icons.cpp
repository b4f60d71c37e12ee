/*
 * Checks the SVG icons and cursors in the Qt resources from two directions: each listed name must
 * lead to a drawable file, and each file found must be known by name. The name lists are shared by
 * the tests; the _data slots turn them into rows, and CheckRenders does the actual work for icons
 * and cursors alike. It draws through Render and Draw and counts covered pixels, so a blank or
 * completely filled picture fails. initTestCase has to register the resources first, because all
 * later lookups use ":/" paths. The hot spot test reads a text resource and compares it with the
 * cursor list and the drawings.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QTextStream>

// The window finds its icons and cursors by these names, so a missing or
// misspelt file would leave a blank button or an invisible cursor.
class TestIcons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void IconRendersAtOneAndTwoTimesScale_data();
    void IconRendersAtOneAndTwoTimesScale();
    void EveryIconInTheResourcesIsNamed();
    void CursorRendersAtOneAndTwoTimesScale_data();
    void CursorRendersAtOneAndTwoTimesScale();
    void HotSpotsListEveryCursorOnceInside();
};

namespace {

// Names are given without folder or suffix. Membership in tools_toolbar alone decides the expected
// size, so a name added here is checked at 20 x 20.
const QStringList main_toolbar = {"file_new",           "file_open",       "file_save",
                                  "edit_undo",          "edit_redo",       "file_print",
                                  "file_print_preview", "edit_properties", "edit_select_all",
                                  "nav_go_to_link",     "nav_go_back",     "zoom_in",
                                  "zoom_out",           "zoom_fragment",   "zoom_fit_window",
                                  "zoom_all_objects",   "zoom_default",    "search_entities",
                                  "search_attributes",  "go_to_page",      "app_about"};

// The tools toolbar has 25 x 20 buttons.
const QStringList tools_toolbar = {
    "tool_entity",     "tool_defined_type", "tool_construct",      "tool_simple",
    "tool_page_ref",   "tool_note",         "tool_mandatory_attr", "tool_optional_attr",
    "tool_inherit",    "tool_oneof",        "tool_add_node",       "tool_delete_node",
    "tool_break_link", "tool_restore_link", "object_colour",       "orthogonal_only"};

const QStringList alignment_toolbar = {"align_left",
                                       "align_right",
                                       "align_bottom",
                                       "align_top",
                                       "distribute_horizontally",
                                       "distribute_vertically",
                                       "same_width",
                                       "same_height",
                                       "same_size"};

// Icons outside the three toolbars. They must be listed too, or EveryIconInTheResourcesIsNamed
// rejects their files.
const QStringList other_icons = {"file_export", "tools_copy_picture", "file_import_express", "app_exit",
                                 "vorlin",      "vorlin_document"};

// A new cursor needs three things together: its name here, an SVG file under :/cursors and a line
// in hotspots.txt. The tests fail if one of them is absent.
const QStringList cursors = {"cursor_zoom",
                             "cursor_box",
                             "cursor_simple",
                             "cursor_construct",
                             "cursor_defined_type",
                             "cursor_page_ref",
                             "cursor_line",
                             "cursor_add_node",
                             "cursor_add_node_on_line",
                             "cursor_delete_node",
                             "cursor_delete_node_on_node",
                             "cursor_node_hover",
                             "cursor_oneof",
                             "cursor_split",
                             "cursor_join"};

// Cursors stay out, since they live under another resource folder and are 32 x 32.
QStringList AllIcons()
{
    return main_toolbar + tools_toolbar + alignment_toolbar + other_icons;
}

// A usable picture satisfies 0 < opaque < total; CheckRenders tests both ends.
struct Coverage
{
    int opaque = 0;
    int total = 0;
};

// Rendering without a target rectangle stretches the view box over the whole image, so one
// renderer serves both scales.
QImage Draw(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill the alpha counts would be
    // meaningless.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Ends painting before the image is handed out, so no active painter is attached to it.
    painter.end();
    return image;
}

// Counts the pixels of the picture, drawn at the given size, that something covers.
Coverage Render(QSvgRenderer &renderer, QSize pixels)
{
    const QImage image = Draw(renderer, pixels);
    Coverage coverage;
    coverage.total = pixels.width() * pixels.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                ++coverage.opaque;
    return coverage;
}

// A failing QVERIFY2 or QCOMPARE returns from this helper, not from the test slot that called it.
// Callers therefore make it their last statement; anything after the call would still run on a
// failure.
void CheckRenders(const QString &path, QSize size)
{
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not in the resources"));
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path + " is not a valid SVG"));
    // The view box must start at the origin and match the size in pixels, so one SVG unit is one
    // pixel at 1x and lines can sit on whole pixels.
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));
    QCOMPARE(renderer.defaultSize(), size);
    for (int scale : {1, 2}) {
        // A 25 x 20 icon is drawn at 25 x 20 and then at 50 x 40, where total is 2000.
        const Coverage coverage = Render(renderer, size * scale);
        const QString where = QStringLiteral("%1 at %2x").arg(path).arg(scale);
        QVERIFY2(coverage.opaque > 0, qPrintable(where + " draws nothing"));
        QVERIFY2(coverage.opaque < coverage.total, qPrintable(where + " fills every pixel"));
    }
}

} // namespace

void TestIcons::initTestCase()
{
    // Resources linked in from a static library may not register themselves, so it is done
    // explicitly. QtTest runs this slot before the first test.
    Q_INIT_RESOURCE(vorlin);
}

void TestIcons::IconRendersAtOneAndTwoTimesScale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // For example, tool_entity expects 25 x 20 and zoom_in 20 x 20. The name doubles as the row's
    // tag, so a failure names the icon.
    for (const QString &name : AllIcons())
        QTest::newRow(qPrintable(name))
            << name << (tools_toolbar.contains(name) ? QSize(25, 20) : QSize(20, 20));
}

void TestIcons::IconRendersAtOneAndTwoTimesScale()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    CheckRenders(":/icons/" + name + ".svg", size);
}

// The reverse of the rendering test: it walks the files instead of the names, and so finds icons
// left behind after a command is removed or renamed.
void TestIcons::EveryIconInTheResourcesIsNamed()
{
    const QStringList icons = AllIcons();
    for (const QString &file : QDir(":/icons").entryList(QDir::Files)) {
        QVERIFY2(file.endsWith(".svg"), qPrintable(file));
        // Drops the four characters of ".svg", which the check above has confirmed: "zoom_in.svg"
        // becomes "zoom_in".
        QVERIFY2(icons.contains(file.chopped(4)), qPrintable(file + " is used by no command"));
    }
}

void TestIcons::CursorRendersAtOneAndTwoTimesScale_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : cursors)
        QTest::newRow(qPrintable(name)) << name;
}

void TestIcons::CursorRendersAtOneAndTwoTimesScale()
{
    QFETCH(QString, name);
    CheckRenders(":/cursors/" + name + ".svg", QSize(32, 32));
}

// A line holds a cursor name, x and y, separated by spaces. A blank line fails, as it gives no
// fields.
void TestIcons::HotSpotsListEveryCursorOnceInside()
{
    QFile file(":/cursors/hotspots.txt");
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> listed;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        QCOMPARE(fields.size(), 3);
        bool x_ok = false;
        bool y_ok = false;
        const int x = fields[1].toInt(&x_ok);
        const int y = fields[2].toInt(&y_ok);
        QVERIFY2(x_ok && y_ok, qPrintable(line));
        // Must come before the pixel lookup below, which needs coordinates inside the 32 x 32
        // image.
        QVERIFY2(x >= 0 && x < 32 && y >= 0 && y < 32, qPrintable(line));
        QVERIFY2(cursors.contains(fields[0]), qPrintable(line + ": no such cursor"));
        QVERIFY2(!listed.contains(fields[0]), qPrintable(line + ": listed twice"));
        listed.insert(fields[0]);
        // The point of the arrow or the crossing of the cross hair is drawn.
        QSvgRenderer renderer(":/cursors/" + fields[0] + ".svg");
        // Uses the same alpha threshold as Render, so a faint edge pixel does not count as drawn.
        QVERIFY2(qAlpha(Draw(renderer, QSize(32, 32)).pixel(x, y)) > 128,
                 qPrintable(line + ": off the drawing"));
    }
    // The first loop finds named cursors without a line, the second SVG files without one. Since
    // listed names were checked against cursors, the second also catches a file missing from that
    // list.
    for (const QString &name : cursors)
        QVERIFY2(listed.contains(name), qPrintable(name + " has no hot spot"));
    for (const QString &svg : QDir(":/cursors").entryList({"*.svg"}, QDir::Files))
        QVERIFY2(listed.contains(svg.chopped(4)), qPrintable(svg + " has no hot spot"));
}

QTEST_MAIN(TestIcons)
#include "tst_Icons.moc"
