/*
 * Turns EXPRESS text into diagram content by running the parser, the drawing and the layout in
 * turn. Parsing and the schema lookup finish before the document is touched, so their errors
 * return with it unchanged; when the layout fails, DeleteContents is called once more on what was
 * drawn. RunFile adds only the reading of the file.
 */
#include "import/ExpressImport.h"

#include "import/ExpressDiagram.h"
#include "import/ExpressLexer.h"
#include "import/ExpressParser.h"
#include "import/SchemaLayout.h"
#include "model/VorlinDoc.h"

#include <fstream>
#include <iterator>

ExpressImport::Result ExpressImport::Run(std::string_view text, const std::string &schema_name,
                                         CVorlinDoc &doc, const StoreProgress &progress)
{
    Result result;
    const ExpressParser::Result parsed = ExpressParser::Parse(text);
    if (parsed.error) {
        result.error = parsed.error->Message();
        return result;
    }
    // Points into parsed, which therefore has to outlive the drawing. Of several schemas with the
    // same name the first is taken.
    const ExpressSchema *schema = nullptr;
    for (const ExpressSchema &candidate : parsed.schemas)
        if (schema_name.empty() || ExpressLexer::SameName(candidate.name, schema_name)) {
            schema = &candidate;
            break;
        }
    if (schema == nullptr) {
        result.error = "в файле нет схемы " + schema_name;
        return result;
    }
    if (progress)
        progress(0.05, false);
    doc.DeleteContents();
    ExpressDiagram::Build(*schema, doc, result.report);
    if (!SchemaLayout::Arrange(doc, result.report, ProgressPart(progress, 0.1, 1), result.error)) {
        doc.DeleteContents();
        return result;
    }
    doc.SetModifiedFlag(true);
    result.done = true;
    return result;
}

ExpressImport::Result ExpressImport::RunFile(const std::string &path, const std::string &schema_name,
                                             CVorlinDoc &doc, const StoreProgress &progress)
{
    // Binary mode hands over the bytes as they stand in the file; the lexer passes over a carriage
    // return as a blank.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Result result;
        result.error = "не удаётся прочитать файл " + path;
        return result;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Run(text, schema_name, doc, progress);
}
