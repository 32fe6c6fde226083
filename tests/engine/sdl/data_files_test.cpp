// The data file lookup: the installed layout beside the program first, then the build tree, then
// the system's file, whichever of them exist.
#include "engine/sdl/data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::sdl::find_data_file;

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnolet-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root, error);
    }
    void place(const fs::path& file) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "data";
    }

    fs::path root;
};

TEST_F(DataFilesTest, TakesTheFirstPlaceThatHoldsTheFile) {
    const fs::path relative = fs::path("varnolet") / "fonts" / "a.ttf";
    const fs::path system = "/no/such/folder/a.ttf";
    const fs::path installed = root / "share" / relative;
    const fs::path build_tree = root / "bin" / "share" / relative;
    struct Case {
        std::vector<fs::path> present;
        fs::path expected;
    };
    const Case cases[] = {
        {{}, system},
        {{"bin/share/varnolet/fonts/a.ttf"}, build_tree},
        {{"share/varnolet/fonts/a.ttf"}, installed},
        {{"share/varnolet/fonts/a.ttf", "bin/share/varnolet/fonts/a.ttf"}, installed},
        // A folder of that name is not the file.
        {{"share/varnolet/fonts/a.ttf/inside"}, system},
        // Another file in the right folder is not it either.
        {{"share/varnolet/fonts/b.ttf"}, system},
    };
    for (const Case& c : cases) {
        std::error_code error;
        fs::remove_all(root / "share", error);
        fs::remove_all(root / "bin" / "share", error);
        for (const fs::path& file : c.present) {
            place(file);
        }
        EXPECT_EQ(find_data_file(root / "bin", relative, system), c.expected)
            << (c.present.empty() ? "nothing" : c.present.front().string());
    }
}

TEST_F(DataFilesTest, AnUnknownProgramFolderFallsBackToTheSystem) {
    // From bin/, ../share/ holds the file: an empty program folder must not read as the working
    // folder.
    place("share/varnolet/a.ttf");
    const fs::path working = fs::current_path();
    fs::current_path(root / "bin");
    const fs::path found = find_data_file({}, "varnolet/a.ttf", "/usr/share/a.ttf");
    fs::current_path(working);
    EXPECT_EQ(found, "/usr/share/a.ttf");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const fs::path folder = engine::sdl::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::equivalent(folder, fs::read_symlink("/proc/self/exe").parent_path()));
}

} // namespace
