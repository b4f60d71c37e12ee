/*
 * Fills a document directly with entity, type and line triples, bypassing any editing commands, so
 * the code here must itself set the links between them.
 */
#include "support/LargeDocument.h"

#include "model/VorlinDoc.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"

void AddLargeDocument(CVorlinDoc &doc, CVorlinView &view, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *entity = new CEntity(&view, false);
        entity->name = "E" + std::to_string(i);
        // Fifty entities to a row: i = 125 gives column 25 and row 2, so the point is (7500, 400).
        entity->point = {(i % 50) * 300, (i / 50) * 200};
        auto *simple = new CSimple(&view, SIMPLE_STRING);
        simple->point = {entity->point.x + 150, entity->point.y};
        doc.boxes.Add(entity);
        doc.boxes.Add(simple);
        auto *line = new CNormal(&view, false);
        line->start_rect = entity;
        line->end_rect = simple;
        line->points = {{entity->Right(), entity->Top() + 10}, {simple->Left(), simple->Top() + 10}};
        // A plain line must be listed at both of its end boxes, as DocumentInvariants checks.
        entity->attached_lines.Add(line);
        simple->attached_lines.Add(line);
        doc.lines.Add(line);
    }
}
