/*
 * Imports an EXPRESS text into a fresh document and keeps document, view and import result
 * together for a test to inspect; a helper reads a whole data file as the text to import.
 */
#pragma once

#include "import/ExpressImport.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <fstream>
#include <iterator>
#include <string>

// A document with its view into which an EXPRESS text was imported.
struct ImportedSchema
{
    explicit ImportedSchema(const std::string &text, const std::string &schema = "")
    {
        // The import receives only the document, so the view must be attached before it runs.
        doc.view = &view;
        result = ExpressImport::Run(text, schema, doc);
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    ExpressImport::Result result;
};

inline std::string ImportData(const std::string &name)
{
    std::ifstream file(std::string(VORLIN_TEST_DATA) + "/import/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
