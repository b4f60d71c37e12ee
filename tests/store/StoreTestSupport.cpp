/*
 * Prepares inputs for store tests: the dictionary text, a store loaded with it, small exchange
 * files and whole-file reading and writing.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::string ShippedDictionary()
{
    return ReadText(VORLIN_SOURCE_DIR "/resources/Express_data_shema.exp");
}

void LoadShipped(CqelStepData &store)
{
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // fatal failure itself.
    ASSERT_TRUE(store.LoadDictionaryText(ShippedDictionary())) << store.LastError().Describe();
}

std::string ExchangeFile(std::string_view data_lines)
{
    // Non-empty data_lines must bring their own final newline, because ENDSEC follows them
    // directly.
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('Vorlin++ diagram'),'2;1');\n"
           "FILE_NAME('t.qelb','2026-12-18T12:00:00',(''),(''),'Vorlin++ 1.0','Vorlin++ 1.0','');\n"
           "FILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\nENDSEC;\nDATA;\n" +
           std::string(data_lines) + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string &path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
