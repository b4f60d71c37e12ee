/*
 * Checks that the coordinate conversion asks first and changes the document only on Yes, and that
 * it is disabled in a view without a document.
 */
#include "view/ConvertCoordinatesCommand.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

TEST(ConvertCoordinatesCommand, RescalesOnlyAfterYes)
{
    for (const int answer : {IDYES, IDNO}) {
        CVorlinDoc doc;
        CVorlinView view(&doc);
        doc.view = &view;
        auto *box = new CBaseRect(&view);
        box->point = {100, 100};
        doc.boxes.Add(box);
        ScriptedUserInterface ui;
        ui.answers = {answer};
        EXPECT_TRUE(view.OnCommand(ID_CONVERT_COORDS));
        // Exactly one question is asked for either answer. After Yes, 100 becomes 231 across and
        // 247 down, with the fractions dropped, and the document counts as modified.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, CConvertCoordinatesCommand::question);
        EXPECT_EQ(ui.messages[0].type, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2);
        // 297 mm pages: factors 2.311 and 2.473.
        EXPECT_EQ(box->point, answer == IDYES ? (CPoint{231, 247}) : (CPoint{100, 100}));
        EXPECT_EQ(doc.modified, answer == IDYES);
    }
}

TEST(ConvertCoordinatesCommand, NeedsADocument)
{
    CVorlinView view;
    EXPECT_FALSE(view.GetCommandState(ID_CONVERT_COORDS).enabled);
}
