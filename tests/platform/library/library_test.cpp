/*
 * Tests Library, a loader that takes shared objects only by absolute path. It uses the test
 * library at TEST_LIB_PATH, which exports answer(). The tests check symbol lookup, and the refusal
 * of empty, bare, relative and system-search names. They also check that a moved-from Library no
 * longer counts as loaded.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

TEST(Library, LoadsByFullPathAndFindsSymbols) {
    Library lib(TEST_LIB_PATH);
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    auto answer = lib.Function<int (*)()>("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.Symbol("absent"), nullptr);
    EXPECT_EQ(lib.Symbol(nullptr), nullptr);
}

TEST(Library, RefusesEverythingButAnAbsolutePath) {
    // A relative path that would resolve from the working directory is refused, too.
    const auto path = std::filesystem::path(TEST_LIB_PATH);
    const auto old = std::filesystem::current_path();
    // Changing into the library's folder makes the bare and "./" names resolvable from the working
    // directory, so their refusal can only come from the absolute-path rule.
    std::filesystem::current_path(path.parent_path());
    for (const std::string& name : {std::string(), path.filename().string(),
                                   "./" + path.filename().string(), std::string("libc.so.6")}) {
        Library lib(name);
        EXPECT_FALSE(lib.IsLoaded()) << name;
        EXPECT_FALSE(lib.Error().empty()) << name;
    }
    std::filesystem::current_path(old);
}

TEST(Library, MissingFileFailsAndMovedFromIsEmpty) {
    Library missing("/nonexistent/dir/none.so");
    EXPECT_FALSE(missing.IsLoaded());
    Library lib(TEST_LIB_PATH);
    Library moved(std::move(lib));
    EXPECT_TRUE(moved.IsLoaded());
    EXPECT_FALSE(lib.IsLoaded());  // NOLINT(bugprone-use-after-move)
    missing = std::move(moved);
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(missing.Function<int (*)()>("answer")(), 42);
}
