#pragma once

#include <string>

// Outcome of a history file operation. Failures carry the text the user is shown, in UTF-8: it may
// name a file as the user named it. The history logic never shows anything itself.
struct HistoryResult {
    enum class Kind {
        Ok,
        InvalidFormat,    // the file is not a readable recording (bad header, too short)
        FileError,        // the file could not be opened, read, created or written
        ValueOutOfRange,  // a value does not fit the file's field; nothing was written
    };

    Kind Status = Kind::Ok;
    std::string Message;

    bool Ok() const { return Status == Kind::Ok; }
    explicit operator bool() const { return Ok(); }

    static HistoryResult Success() { return {}; }
    static HistoryResult Failure(Kind kind, std::string message) { return {kind, std::move(message)}; }
};
