#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An INI file read and written with the rules of the Windows profile functions, the way the
// programs' settings files and monitoring configurations were always written:
//   - section and key names match without regard to case; the first matching section and, in it,
//     the first matching key win; names are stored as first written ("Graph 1" keeps its blank);
//   - a value is the rest of its line after the first '=', blanks around it trimmed; no quoting,
//     no escapes, ';' and '=' inside a value are plain characters;
//   - texts are cp1252 bytes; the file is written with CR LF line ends;
//   - a line whose first non-blank character is ';' is a comment.
//
// Two ways of keeping the file:
//   - WriteThrough (the default, like TIniFile): every write re-reads the file when it changed on
//     disk, applies the change and saves at once; reads see changes other objects made to the file.
//   - Buffered (like TMemIniFile): the file is read once at construction; writes change the copy in
//     memory and reach the disk only at UpdateFile().
// Files are replaced as a whole on saving (write to a temporary file, then rename, see OutputFile),
// so neither a crash nor a failed write (a full disk) leaves half a file: the old file stays as it
// was. A failed save makes the write return false; nothing throws. Only regular files are read and
// written: a FIFO, a device or a folder of the name reads as an empty file and is never written.
// One object per thread; several objects may use the same file.
class IniFile {
public:
    enum class Mode { WriteThrough, Buffered };

    // fileName: a file-system path (the file need not exist yet).
    explicit IniFile(std::string fileName, Mode mode = Mode::WriteThrough);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal, or hexadecimal with a "$" or "0x" prefix; text that is not a whole 32-bit number
    // (an empty value included) gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // ReadInteger(section, key, def ? 1 : 0) != 0: "1" is true, "0" false, "True" the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // A decimal number with the decimal separator of DecimalSeparator(); anything else, the default.
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);  // "1" / "0"
    // Up to 15 significant digits, as the platform's general float-to-text conversion writes them.
    bool WriteFloat(const std::string& section, const std::string& key, double value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    // The key names of a section, in file order (duplicates included).
    std::vector<std::string> ReadSection(const std::string& section) const;
    // The section names of the file, in file order.
    std::vector<std::string> ReadSections() const;

    // Removes the section with its keys (every section of that name, should the file repeat it).
    bool EraseSection(const std::string& section);
    bool DeleteKey(const std::string& section, const std::string& key);

    // Buffered mode: writes the copy in memory to the file. WriteThrough mode: nothing to do.
    bool UpdateFile();

    // The decimal separator of float values: the user's regional setting unless set here.
    char DecimalSeparator() const { return decimalSeparator_; }
    void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }

private:
    struct Stamp {
        bool exists = false;
        std::int64_t modified = 0;
        std::int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    void Refresh() const;
    void Load() const;
    bool Save();
    bool Commit();  // after a change: save in WriteThrough mode
    const std::string* FindValue(const std::string& section, const std::string& key) const;
    Stamp CurrentStamp() const;

    std::string fileName_;
    Mode mode_;
    char decimalSeparator_;
    mutable std::vector<std::string> lines_;  // cp1252, without line ends
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
};
