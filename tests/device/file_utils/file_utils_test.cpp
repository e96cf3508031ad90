/*
 * Checks the file helpers: checking and repairing the characters of a file's own name, wildcard
 * search, deleting files and trees without following symbolic links, the desktop base path, and
 * the key filter for IP address fields. The on-disk tests work in a QTemporaryDir that is removed
 * when the fixture ends.
 */
#include "main/device/file_utils.h"

#include "temp_home.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(FileUtils, NameCheckAndRepairLookAtTheFilesOwnName) {
    struct Case {
        std::string name;
        int invalid;
        std::string repaired;
    };
    const std::string longName(1500, 'a');
    // Only the part after the last '/' is checked. In it, *, ?, <, > and | are invalid and each is
    // replaced by '_', while ':', '\\' and '"' are allowed.
    const Case cases[] = {
        {"a/b", 0, "a/b"},  // '/' separates folders
        {"a:b", 0, "a:b"},
        {"a\\b", 0, "a\\b"},
        {"a\"b", 0, "a\"b"},
        {"", 0, ""},
        {"dados*?.hst", 1, "dados__.hst"},
        {"/home/ana/a<b>c|d.hst", 1, "/home/ana/a_b_c_d.hst"},
        {"/home/a?na/ok.hst", 0, "/home/a?na/ok.hst"},  // folders are not touched
        {longName + "|", 1, longName + "_"},            // long names are not cut
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasInvalidFileChars(c.name), c.invalid) << c.name;
        // The output starts with other text, to show that the repair overwrites it rather than
        // appending to it.
        std::string out = "previous";
        ReplaceInvalidFileChars(out, c.name);
        EXPECT_EQ(out, c.repaired) << c.name;
    }
}

class FileUtilsOnDisk : public ::testing::Test {
protected:
    std::string Path(const std::string& relative) const { return dir_.path().toStdString() + "/" + relative; }
    void Touch(const std::string& relative) const {
        // Missing parent folders are created first, so a nested path can be touched directly.
        fs::create_directories(fs::path(Path(relative)).parent_path());
        std::ofstream(Path(relative)) << "x";
    }

    QTemporaryDir dir_;
};

TEST_F(FileUtilsOnDisk, FindFileExistsHonoursWildcardsAndCountsFolders) {
    Touch("rec/Dados[1].hst");
    Touch("rec/.hidden");
    fs::create_directory(Path("rec/sub"));
    struct Case {
        std::string path;
        int found;
    };
    // A folder counts as found, * and ? act as wildcards, ? also matches the brackets in the name,
    // and .h* finds the hidden file.
    const Case cases[] = {
        {"rec", 1},           {"rec/", 1},           {"rec/sub", 1},   {"rec/Dados[1].hst", 1},
        {"rec/*.hst", 1},     {"rec/Dados?1?.hst", 1}, {"rec/*.mon", 0}, {"rec/*.*", 1},
        {"rec/.h*", 1},       {"rec/missing", 0},    {"norec/*.*", 0}, {"rec/D*[1]*", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFileExists(Path(c.path)), c.found) << c.path;
}

TEST_F(FileUtilsOnDisk, DeletePathRemovesFilesAndTreesButNeverFollowsLinks) {
    Touch("outside/keep.txt");
    Touch("work/123/a/b/c.txt");
    // The file is left read-only, and the tree must still be removed.
    fs::permissions(Path("work/123/a/b/c.txt"), fs::perms::owner_read);
    fs::create_directory_symlink(Path("outside"), Path("work/123/link"));

    // Empty text gives 0, a missing path gives ENOENT, and the root gives EPERM, also when it is
    // reached through "..".
    EXPECT_EQ(DeletePath(""), 0);
    EXPECT_EQ(DeletePath(Path("nothing")), ENOENT);
    EXPECT_EQ(DeletePath("/"), EPERM);
    EXPECT_EQ(DeletePath("/tmp/.."), EPERM);
    // With a trailing slash the link itself is removed, and the folder it points to stays.
    EXPECT_EQ(DeletePath(Path("work/123/link") + "/"), 0);  // the link goes, not what it points at
    EXPECT_TRUE(fs::exists(Path("outside/keep.txt")));

    fs::create_directory_symlink(Path("outside"), Path("work/123/link2"));
    // The second link sits inside the tree; deleting the tree removes the link without entering
    // the folder it points to.
    EXPECT_EQ(DeleteFolderTree(Path("work/123")), 0);
    EXPECT_FALSE(fs::exists(Path("work/123")));
    EXPECT_TRUE(fs::exists(Path("outside/keep.txt")));
    EXPECT_EQ(DeletePath(Path("outside/keep.txt")), 0);
    EXPECT_FALSE(fs::exists(Path("outside/keep.txt")));
}

TEST(FileUtils, DesktopBasePathIsTheRootAndTheFirstFolder) {
    struct Case {
        std::string desktop;
        std::string base;
    };
    // The result is the root plus the first folder, with its slash; a path with no slash comes
    // back unchanged.
    const Case cases[] = {
        {"/home/ana/Desktop", "/home/"},
        {"/Desktop", "/"},
        {"/srv/users/ana/Área de Trabalho", "/srv/"},
        {"Desktop", "Desktop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopBasePathOf(c.desktop), c.base) << c.desktop;

    TempHome home;
    // Under TempHome the desktop is taken to be Desktop inside the scratch home.
    EXPECT_EQ(GetDesktopBasePath(), DesktopBasePathOf(home.path().toStdString() + "/Desktop"));
}

TEST(FileUtils, IpKeyFilterKeepsDigitsDotBlankAndEditingKeys) {
    // Digits, '.', the blank and the control codes 8, 3 and 22 pass through unchanged.
    for (int kept : std::initializer_list<int>{'0', '5', '9', '.', ' ', 8, 3, 22}) {
        auto key = static_cast<std::uint16_t>(kept);
        IPKeyFilter(key);
        EXPECT_EQ(key, kept);
    }
    // Any other key, including Enter (13), Escape (27) and 0xE7, is set to 0, so it is dropped.
    for (int swallowed : std::initializer_list<int>{'a', 'Z', '-', ',', '/', 13, 27, 0xE7}) {
        auto key = static_cast<std::uint16_t>(swallowed);
        IPKeyFilter(key);
        EXPECT_EQ(key, 0) << swallowed;
    }
}

}  // namespace
