#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "qt/QPainterSurface.h"
#include "view/DiagramPicture.h"
#include "view/VorlinView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

// The example diagrams are drawn as a modeller draws: no label lies on a
// line, no line runs through a box it does not join, no boxes overlap.
// Text is measured as on the screen, so the labels have their real size.
class TestExampleDiagrams : public QObject
{
    Q_OBJECT
private slots:
    void DrawnAsAModellerWould_data();
    void DrawnAsAModellerWould();
};

namespace {

// Document coordinates (y down), left < right, top < bottom.
struct Box
{
    int left, top, right, bottom;
};

Box Shrunk(Box box, int by)
{
    return {box.left + by, box.top + by, box.right - by, box.bottom - by};
}

bool Overlap(const Box &a, const Box &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment from p to q passes through the inside of box (the
// lines of a diagram are orthogonal, so a segment is its own bounding box).
bool Crosses(CPoint p, CPoint q, const Box &box)
{
    const Box segment{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    return segment.left < box.right && box.left < segment.right + (p.x == q.x) && segment.top < box.bottom &&
           box.top < segment.bottom + (p.y == q.y);
}

Box BoxOf(const CBaseRect &box)
{
    return {box.Left(), box.Top(), box.Right(), box.Bottom()};
}

// The label's text cell, from label_rect (drawing coordinates with its margin).
Box LabelOf(const CConnector &line)
{
    const CRect &r = line.label_rect;
    return {r.left + CConnector::label_margin, -r.top + CConnector::label_margin,
            r.right - CConnector::label_margin, -r.bottom};
}

QString Name(const CBaseRect &box)
{
    return QString::fromStdString(box.name.empty() ? CDiagramPicture::KindName(box.kind) : box.name);
}

QString Describe(const CConnector &line)
{
    return QStringLiteral("line \"%1\" (%2 to %3)")
        .arg(QString::fromStdString(line.name), Name(*line.start_rect), Name(*line.end_rect));
}

} // namespace

void TestExampleDiagrams::DrawnAsAModellerWould_data()
{
    QTest::addColumn<QString>("example");
    for (const char *name : {"first_steps", "library", "all_symbols"})
        QTest::newRow(name) << QStringLiteral(VORLIN_SOURCE_DIR "/examples/%1.qelb").arg(name);
}

void TestExampleDiagrams::DrawnAsAModellerWould()
{
    QFETCH(QString, example);
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    QVERIFY(doc.OnOpenDocument(example.toStdString()));
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QPainterSurface surface(&painter);
    view.DrawSheet(surface); // sets the labels' rectangles

    const std::vector<CBaseRect *> boxes(doc.boxes.begin(), doc.boxes.end());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!Overlap(BoxOf(*boxes[i]), BoxOf(*boxes[j])),
                     qPrintable(QStringLiteral("%1 and %2 overlap")
                                    .arg(QString::fromStdString(boxes[i]->name),
                                         QString::fromStdString(boxes[j]->name))));

    for (const CConnector *line : doc.lines) {
        for (std::size_t k = 1; k < line->points.size(); ++k)
            for (const CBaseRect *box : boxes)
                if (box != line->start_rect && box != line->end_rect)
                    QVERIFY2(!Crosses(line->points[k - 1], line->points[k], Shrunk(BoxOf(*box), 1)),
                             qPrintable(Describe(*line) + " runs through " + Name(*box)));
        const Box text = LabelOf(*line);
        if (line->kind != 'N' || text.right <= text.left) // no label, or an empty one
            continue;
        const Box label = Shrunk(text, 2);
        for (const CConnector *other : doc.lines)
            for (std::size_t k = 1; k < other->points.size(); ++k)
                QVERIFY2(!Crosses(other->points[k - 1], other->points[k], label),
                         qPrintable("the label of " + Describe(*line) + " lies on " + Describe(*other)));
        for (const CBaseRect *box : boxes)
            QVERIFY2(!Overlap(label, BoxOf(*box)), qPrintable("the label of " + Describe(*line) + " covers " +
                                                              QString::fromStdString(box->name)));
    }
}

QTEST_MAIN(TestExampleDiagrams)
#include "tst_ExampleDiagrams.moc"
