#pragma once

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "support/TemporaryFolder.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// An exchange file of the document schema around the given data lines.
inline std::string Exchange(const std::string &data, const std::string &schema = "EXPRESS_DATA_SHEMA")
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('Vorlin++ diagram'),'2;1');\n"
           "FILE_NAME('t.qelb','2026-12-18T12:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" +
           schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A document with its view, a scripted user interface and a folder of its
// own for the files a test writes.
class DocumentFileFixture : public ::testing::Test
{
protected:
    DocumentFileFixture() { doc.view = &view; }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    std::string WriteFile(const std::string &name, const std::string &text) const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string ReadFile(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    template <class Box, class... Args> Box *AddBox(int x, int y, Args... args)
    {
        auto *box = new Box(&view, args...);
        box->point = {x, y};
        doc.boxes.Add(box);
        return box;
    }

    // A straight line from the right edge of start to the left edge of end.
    template <class Line, class... Args> Line *AddLine(CBaseRect *start, CBaseRect *end, Args... args)
    {
        auto *line = new Line(&view, args...);
        line->start_rect = start;
        line->end_rect = end;
        line->points = {{start->Right(), start->Top() + 10}, {end->Left(), end->Top() + 10}};
        start->attached_lines.Add(line);
        end->attached_lines.Add(line);
        doc.lines.Add(line);
        return line;
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    ScriptedUserInterface ui;
    TemporaryFolder temporary;
    std::filesystem::path folder{temporary.Path()};
};
