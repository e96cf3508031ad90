/*
 * Wraps a dlopen handle that the object owns alone: a move hands it over and leaves the source
 * empty, and Unload closes it once, from the destructor or before a move assignment.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <utility>

Library::Library(const std::string& absolutePath) : path_(absolutePath) {
    // An embedded NUL would cut the path at c_str(), so the loader would see another name.
    if (absolutePath.empty() || absolutePath.front() != '/' ||
        absolutePath.find('\0') != std::string::npos) {
        error_ = "not an absolute path: " + absolutePath;
        return;
    }
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than at a
    // later call.
    handle_ = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + absolutePath;
    }
}

Library::~Library() { Unload(); }

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* Library::Symbol(const char* name) const {
    if (!handle_ || !name)
        return nullptr;
    return dlsym(handle_, name);
}

void Library::Unload() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}
