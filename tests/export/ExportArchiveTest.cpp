/*
 * Tests for the archive that collects export text in memory and saves it in one go. Strings go in
 * as UTF-8 and the file comes out in Windows-1251. Saving goes through a temporary file that is
 * renamed into place, so the tests also count what is left in the folder after success and after
 * failure.
 */
#include "export/ExportArchive.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportArchiveTest : public testing::Test
{
protected:
    TemporaryFolder temporary;
    std::filesystem::path folder{temporary.Path()};
};

} // namespace

TEST_F(ExportArchiveTest, WritesWindows1251OverThePreviousFile)
{
    const auto path = folder / "schema.exp";
    // Longer than the new text, so a save that only overwrote the beginning would leave a visible
    // tail.
    std::ofstream(path) << "old contents that are longer";
    ExportArchive archive;
    archive.WriteString("SCHEMA Тест;\r\n");
    // ё has a code in Windows-1251, \xB8, while the emoji has none and becomes one question mark
    // in place of its four UTF-8 bytes.
    archive.WriteString("-- ё 😀\n");
    std::string error;
    ASSERT_TRUE(archive.SaveToFile(path.string(), error)) << error;
    EXPECT_EQ(ReadBytes(path), "SCHEMA \xD2\xE5\xF1\xF2;\r\n-- \xB8 ?\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left";
}

TEST_F(ExportArchiveTest, AFailedSaveReportsAndKeepsNothing)
{
    ExportArchive archive;
    archive.WriteString("x");
    std::string error;
    EXPECT_FALSE(archive.SaveToFile((folder / "missing" / "a.exp").string(), error));
    EXPECT_NE(error.find("a.exp"), std::string::npos) << error;

    // A folder in the way of the rename: the temporary file goes again.
    std::filesystem::create_directory(folder / "taken");
    // Makes the folder non-empty, so it cannot simply be removed to make room for the file.
    std::filesystem::create_directory(folder / "taken" / "inner");
    error.clear();
    EXPECT_FALSE(archive.SaveToFile((folder / "taken").string(), error));
    EXPECT_FALSE(error.empty());
    // The count is not recursive: taken is the one entry, and a leftover temporary file would make
    // it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}
