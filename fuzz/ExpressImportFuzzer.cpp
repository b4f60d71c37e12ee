// libFuzzer target for the EXPRESS import. Whatever the text, the parser
// must refuse it with a place and a reason or read it; a schema it reads is
// drawn, and the diagram's own EXPRESS export must read back without error.
#include "export/ExpressWriter.h"
#include "import/ExpressDiagram.h"
#include "import/ExpressParser.h"
#include "import/ImportReport.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ExpressParser::Result parsed = ExpressParser::Parse(text);
    if (parsed.error) {
        if (parsed.error->line < 1 || parsed.error->column < 1 || parsed.error->expected.empty())
            std::abort();
        return 0;
    }
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    ImportReport report;
    ExpressDiagram::Build(parsed.schemas.front(), doc, report);
    const ExpressParser::Result again = ExpressParser::Parse(ExpressWriter::Write(doc));
    if (again.error)
        std::abort();
    return 0;
}
