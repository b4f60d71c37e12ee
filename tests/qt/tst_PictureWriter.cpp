/*
 * Tests CPictureWriter by building small diagrams or opening example documents, taking a picture
 * of the sheet, a page or the selection, and examining the SVG or PNG made from it. SVG output is
 * reduced by Parse to an error, group ids and texts, while PNG output is probed at pixels computed
 * from diagram units of a tenth of a millimetre. Label texts are compared with a recording of the
 * view's own drawing, made by ScreenTexts. The clipboard tests share the application's clipboard,
 * so each puts its own content there before reading it.
 */
#include "qt/PictureWriter.h"

#include "export/DiagramBuilder.h"
#include "qt/QPainterSurface.h"
#include "support/RecordingSurface.h"
#include "view/PagePrinter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

class TestPictureWriter : public QObject
{
    Q_OBJECT
private slots:
    void SvgIsWellFormedWhateverTheNames();
    void SvgTextsAreTheLabelsTheScreenShows_data();
    void SvgTextsAreTheLabelsTheScreenShows();
    void SheetTakesInWhatLiesBeyondIt();
    void PageIsDrawnAsPrinted();
    void PngIsTheSheetAtItsResolution();
    void AHugeSheetIsDrawnSmaller();
    void CopiesTheSelectionAsSvgAndPng();
    void NothingSelectedCopiesNothing();
};

namespace {

// An empty error means the whole text was well formed; ids and texts keep document order,
// including duplicates.
struct Svg
{
    QString error;
    QStringList ids;   // of the groups
    QStringList texts; // of the text elements
};

// The loop also stops at the first XML error, since atEnd is then true. What was collected before
// it remains, so tests check error before trusting the lists.
Svg Parse(const std::string &text)
{
    Svg out;
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("g") && xml.attributes().hasAttribute(QLatin1String("id")))
            out.ids << xml.attributes().value(QLatin1String("id")).toString();
        // readElementText reads on to the closing tag and raises an error if it meets a child
        // element, so labels must be plain text without nested tags.
        if (xml.name() == QLatin1String("text"))
            out.texts << xml.readElementText();
    }
    if (xml.hasError())
        out.error = xml.errorString();
    return out;
}

// The threshold lets a thin antialiased line count: black covering 40% of a white pixel gives a
// grey of about 153, which is ink.
bool IsInk(QRgb c)
{
    return qGray(c) < 160;
}

// Logs the drawing as the recording surface does, but measures text as the
// screen does, so that notes wrap into the lines the screen shows.
class MeasuredRecording : public RecordingSurface
{
public:
    // The 1 x 1 image merely gives the painter a device to measure text on; the drawing itself
    // goes into the log. Members are initialised in the order they are declared, so image must
    // stay before painter and painter before measure.
    MeasuredRecording() : image(1, 1, QImage::Format_ARGB32), painter(&image), measure(&painter) {}
    // Both sides need the font: measure for the extents, the recorder for its log and for the
    // previous font it returns.
    LOGFONT SelectFont(const LOGFONT &font) override
    {
        measure.SelectFont(font);
        return RecordingSurface::SelectFont(font);
    }
    CSize GetTextExtent(const std::string &text) override { return measure.GetTextExtent(text); }
    int GetTextAscent() override { return measure.GetTextAscent(); }

private:
    QImage image;
    QPainter painter;
    QPainterSurface measure;
};

// The texts of the window's picture with the whole sheet in the window.
QStringList ScreenTexts(CVorlinView &view)
{
    view.SetClientSize({1600, 1200});
    view.ZoomToWindow();
    MeasuredRecording surface;
    view.DrawDiagram(surface);
    QStringList texts;
    // Takes what lies between the first quote and the closing quote and bracket. In a 20 character
    // call TextOut(1, 2, "Box") the quote is at 14, so 20 - 14 - 3 = 3 characters are taken from
    // 15. Quotes inside the text survive.
    for (const std::string &call : surface.Of("TextOut"))
        texts << QString::fromStdString(call.substr(call.find('"') + 1, call.size() - call.find('"') - 3));
    return texts;
}

} // namespace

void TestPictureWriter::SvgIsWellFormedWhateverTheNames()
{
    DiagramBuilder diagram;
    // The names hold markup, both kinds of quotes, control characters, a byte that is not valid
    // UTF-8, a duplicate and Cyrillic. The literal is split after \xff because the b of "byte" is
    // a hex digit and would join the escape.
    const std::vector<std::string> names = {"A&B <C>",
                                            "\"кавычки\" и 'апострофы'",
                                            std::string("ctl\x01\x02", 5),
                                            "bad\xff"
                                            "byte",
                                            "A&B <C>",
                                            "Фонд"};
    CEntity *previous = nullptr;
    int y = 100;
    // Stacks the boxes 300 units apart and links each to the one before. The label carries "]]>",
    // which XML forbids unescaped in text.
    for (const std::string &name : names) {
        CEntity &entity = diagram.Entity(name, 0);
        entity.point = {100, y};
        entity.size = {1500, 120}; // names on one line
        y += 300;
        if (previous)
            diagram.Attribute(*previous, name + " -> ]]>", entity);
        previous = &entity;
    }
    diagram.doc.shema_name = "Схема <&>";

    const Svg svg = Parse(CPictureWriter::Svg(CPictureWriter::Sheet(diagram.view)));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    // In an id, a character that is not a letter, digit or the like becomes an underscore: "A&B
    // <C>" gives "A_B__C_". The second box of that name gets "-2", as ids must be unique in a
    // document.
    QCOMPARE(svg.ids,
             QStringList({"A_B__C_", "_кавычки__и__апострофы_", "ctl__", "bad_byte", "A_B__C_-2", "Фонд"}));
    QVERIFY(svg.texts.contains(QStringLiteral("A&B <C>")));
    QVERIFY(svg.texts.contains(QStringLiteral("\"кавычки\" и 'апострофы'")));
    // In texts the control characters vanish, where the id kept underscores for them, and the
    // invalid byte becomes the replacement character.
    QVERIFY(svg.texts.contains(QStringLiteral("ctl")));
    QVERIFY(svg.texts.contains(QStringLiteral("bad\uFFFDbyte")));
    QVERIFY(svg.texts.contains(QStringLiteral("Фонд -> ]]>")));
}

void TestPictureWriter::SvgTextsAreTheLabelsTheScreenShows_data()
{
    QTest::addColumn<QString>("example");
    for (const char *name : {"first_steps", "library", "all_symbols"})
        QTest::newRow(name) << QStringLiteral(VORLIN_SOURCE_DIR "/examples/%1.qelb").arg(name);
}

void TestPictureWriter::SvgTextsAreTheLabelsTheScreenShows()
{
    QFETCH(QString, example);
    CVorlinDoc doc;
    CVorlinView view(&doc);
    // Document and view refer to each other; both links are in place before the file is opened.
    doc.view = &view;
    QVERIFY(doc.OnOpenDocument(example.toStdString()));
    const Svg svg = Parse(CPictureWriter::Svg(CPictureWriter::Sheet(view)));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    // The screen texts should match the SVG once its page numbers are gone: "1" and "2" for two
    // pages. removeOne takes a single copy, so a label that happens to be "1" stays, and it
    // returns false if the number was not drawn.
    QStringList expected = ScreenTexts(view);
    // The page numbers are the screen's own.
    for (int page = 1; page <= view.page_cols * view.page_rows; ++page)
        QVERIFY(expected.removeOne(QString::number(page)));
    QStringList texts = svg.texts;
    // Sorting ignores the drawing order but still compares how often each text occurs.
    expected.sort();
    texts.sort();
    QCOMPARE(texts, expected);
    // Every box is a group of its own.
    QCOMPARE(svg.ids.size(), static_cast<qsizetype>(doc.boxes.GetSize()));
    // A set drops duplicates, so equal sizes prove that the ids are unique.
    QCOMPARE(QSet<QString>(svg.ids.begin(), svg.ids.end()).size(), svg.ids.size());
}

void TestPictureWriter::SheetTakesInWhatLiesBeyondIt()
{
    DiagramBuilder diagram;
    diagram.view.page_cols = 1;
    diagram.view.page_rows = 1;
    // One landscape A4 page, 297 x 210 mm, in tenths of a millimetre.
    QCOMPARE(CPictureWriter::Sheet(diagram.view).frame, (CRect{0, 0, 2970, 2100}));
    diagram.Entity("Beyond", 0).point = {2900, -100}; // 200 x 100
    // The box spans x 2900 to 3100 and y -100 to 0, so the frame grows at the top and right by
    // less than 10 units beyond it. Left and bottom keep the sheet's own edges.
    const CRect frame = CPictureWriter::Sheet(diagram.view).frame;
    QCOMPARE(frame.left, 0);
    QVERIFY(frame.top <= -100 && frame.top > -110);
    QVERIFY(frame.right >= 3100 && frame.right < 3110);
    QCOMPARE(frame.bottom, 2100);
}

void TestPictureWriter::PageIsDrawnAsPrinted()
{
    DiagramBuilder diagram;
    diagram.doc.shema_name = "Схема";
    diagram.Entity("Первая", 0);
    // x 3100 lies past the first page's width of 2970, which puts this box on page 2.
    diagram.Entity("Вторая", 0).point = {3100, 100};
    const CPictureWriter::Picture page = CPictureWriter::Page(diagram.view, 2);
    QCOMPARE(page.frame, CPagePrinter(diagram.view).PrintArea(2));
    QVERIFY(page.printing);
    const Svg svg = Parse(CPictureWriter::Svg(page));
    QCOMPARE(svg.ids, QStringList{"Вторая"});
    // Order matters here: the page number comes before the label. The exact list also shows that
    // the title line, expected below on page 1, is absent from page 2.
    QCOMPARE(svg.texts, QStringList({"2", "Вторая"}));
    const Svg first = Parse(CPictureWriter::Svg(CPictureWriter::Page(diagram.view, 1)));
    QVERIFY(first.texts.contains(
        QStringLiteral("Схема - Ver:0 (%1)").arg(QString::fromStdString(CPagePrinter::Today()))));
}

void TestPictureWriter::PngIsTheSheetAtItsResolution()
{
    DiagramBuilder diagram;
    diagram.view.page_cols = 1;
    diagram.view.page_rows = 1;
    CEntity &entity = diagram.Entity("Box", 0);
    entity.point = {1000, 500}; // 200 x 100
    const QImage image = CPictureWriter::Png(CPictureWriter::Sheet(diagram.view), 96);
    // 297 x 210 mm at 96 dpi.
    QCOMPARE(image.size(), QSize(1123, 794));
    // 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, rounded up.
    QCOMPARE(image.dotsPerMeterX(), 3780);
    // There are 254 units to an inch, so unit 1100 falls at 1100 * 96 / 254 = 415.7, pixel 416.
    const auto pixel = [](int units) { return static_cast<int>(std::lround(units * 96 / 254.0)); };
    QVERIFY(IsInk(image.pixel(pixel(1100), pixel(500))));  // the top edge
    QVERIFY(IsInk(image.pixel(pixel(1000), pixel(550))));  // the left edge
    QVERIFY(!IsInk(image.pixel(pixel(1050), pixel(520)))); // inside
    QVERIFY(!IsInk(image.pixel(pixel(500), pixel(500))));  // the sheet around it
}

void TestPictureWriter::AHugeSheetIsDrawnSmaller()
{
    DiagramBuilder diagram;
    diagram.view.page_cols = 100;
    diagram.view.page_rows = 1;
    const QImage image = CPictureWriter::Png(CPictureWriter::Sheet(diagram.view));
    // A hundred pages make a sheet 297000 units wide. The width is held to 16384 pixels and the
    // height shrinks in proportion, to about 115.8; the tolerance of one below allows for either
    // rounding.
    QCOMPARE(image.width(), 16384);
    QVERIFY(std::abs(image.height() - 16384 * 2100 / 297000) <= 1);
}

void TestPictureWriter::CopiesTheSelectionAsSvgAndPng()
{
    DiagramBuilder diagram;
    CEntity &chosen = diagram.Entity("Выбор", 0);
    chosen.point = {1000, 1000};
    diagram.Entity("Другая", 0);
    diagram.doc.SelectOnly(chosen);

    QVERIFY(CPictureWriter::CopySelection(diagram.doc));
    // The clipboard owns this object, so it is read here and not deleted.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QStringLiteral("image/svg+xml")) && data->hasImage());
    const Svg svg = Parse(data->data(QStringLiteral("image/svg+xml")).toStdString());
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.ids, QStringList{"Выбор"});
    // The picture shows the box unselected, yet copying must leave the user's selection as it was.
    QVERIFY(chosen.selected);
    // The box (20 x 10 mm) with a margin, at 192 dpi, its frame unselected: thin and black.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // 200 units at 192 dpi are 151.2 pixels, so a width above 151 leaves room for the margin.
    QVERIFY2(image.width() > 151 && image.width() < 200, qPrintable(QString::number(image.width())));
    const int y = image.height() / 4; // above the name
    int ink = 0;
    // The left quarter of this row crosses just the box's left edge; more than 3 dark pixels would
    // mean the thicker frame of a selection.
    for (int x = 0; x < image.width() / 4; ++x)
        ink += IsInk(image.pixel(x, y));
    QVERIFY(ink >= 1 && ink <= 3);
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 4)), QColor(Qt::white));
}

void TestPictureWriter::NothingSelectedCopiesNothing()
{
    DiagramBuilder diagram;
    diagram.Entity("Одна", 0);
    // Known text goes in first, so that an emptied or overwritten clipboard would show up.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QVERIFY(!CPictureWriter::CopySelection(diagram.doc));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

QTEST_MAIN(TestPictureWriter)
#include "tst_PictureWriter.moc"
