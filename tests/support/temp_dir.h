#pragma once

// A fresh folder for a test's files, removed with all it holds afterwards, and the plain looks a test
// takes at what the program wrote there. Header only.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plotmira-test.XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }

private:
    std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How many entries a folder holds: a save that leaves no temporary file behind leaves the count as
// it was.
inline std::size_t EntryCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// A test with a folder of its own: PathOf(name) names a file in it, Write(name, bytes) puts one there.
class TempDirTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return dir_.file(name); }
    std::string Write(const std::string& name, const std::string& bytes) const { return dir_.write(name, bytes); }

    TempDir dir_;
};
