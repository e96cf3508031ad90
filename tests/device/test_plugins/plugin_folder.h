#pragma once

#include <QTemporaryDir>

#include <string>
#include <vector>

// A fresh plug-in folder for one test, made the program's plug-in folder while it lives. Each file
// is linked (or copied, for a plug-in that must be loaded anew) from the built plug-ins or from the
// test plug-ins, by file name.
class TestPluginFolder {
public:
    struct File {
        std::string Source;  // full path of the file to place
        std::string Name;    // file name in the folder (may hold a sub-folder)
        bool Copy = false;
    };

    explicit TestPluginFolder(const std::vector<File>& files = {});
    ~TestPluginFolder();

    std::string Path() const { return dir_.path().toStdString(); }
    void Add(const File& file) const;

    // A built plug-in of a model (bin/plugins/<model>.so) and a test plug-in (test-plugins/<name>.so).
    static std::string Built(const std::string& model);
    static std::string TestPlugin(const std::string& name);

private:
    QTemporaryDir dir_;
};
