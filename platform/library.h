#pragma once

#include <string>

// A shared library loaded from a full path (the stand-in for LoadLibrary/GetProcAddress).
// Only an absolute path is ever handed to the loader, so neither the working directory nor the
// loader's search path can substitute another file. The library is unloaded when the object dies.
class Library {
public:
    Library() = default;
    // Loads the file at `absolutePath`; a relative path or bare name is refused without any load
    // attempt. Check IsLoaded() afterwards; Error() says why it failed.
    explicit Library(const std::string& absolutePath);
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

    // Address of the exported symbol `name`, or nullptr when the library is not loaded or does
    // not export it.
    void* Symbol(const char* name) const;

    // The symbol cast to a function pointer type: `auto f = lib.Function<int (*)()>("DV_X");`
    template <typename Fn>
    Fn Function(const char* name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    void Unload();

    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};
