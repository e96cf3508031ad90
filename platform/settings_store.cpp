/*
 * Maps registry-style key paths onto the per-user config folder: one folder per organisation, one
 * INI file per program key, and one group of that file for each deeper key. Resolve turns a path,
 * absolute or relative to the open key, into a Location matched against disk without regard to
 * case. OpenKey then keeps a QSettings on that file together with the key's group, and every value
 * call works inside that group. Each change goes through Remember before it reaches QSettings, so
 * that when a sync fails, in OpenKey or CloseKey, Revert undoes the unsaved changes newest first.
 */
#include "platform/settings_store.h"

#include "platform/cp1252.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Marks a created key, so that a key without values still exists. No encoded name looks like it.
const QString kKeyMarker = QStringLiteral("%key");

// Components of a key path below the program key: Software \ organisation \ program \ subkeys...
constexpr std::size_t kProgramDepth = 3;

// Empty components are dropped, so "\\Software\\\\Org\\" gives {"Software", "Org"}. Whether the
// path was absolute is read by the caller from its first character, not from this result.
std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : key) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

QString ConfigRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Key and value names as names of the settings file: '/' and '\' would split groups there, so they
// and '%' itself are written as %2F, %5C and %25.
QString EncodeName(const std::string& name) {
    // '%' is escaped first; escaping it after the others would also turn the '%' of an inserted
    // %2F into %25. Example: "a/b%" becomes "a%2Fb%25".
    QString encoded = Cp1252::ToQString(name);
    encoded.replace('%', QStringLiteral("%25")).replace('/', QStringLiteral("%2F")).replace('\\', QStringLiteral("%5C"));
    return encoded;
}

// %25 is undone last, so a name that held the text "%2F" (stored as "%252F") comes back as "%2F"
// rather than "/". The two lettered codes match in either case, so %2f and %5c are also read.
std::string DecodeName(QString name) {
    name.replace(QStringLiteral("%2F"), QStringLiteral("/"), Qt::CaseInsensitive)
        .replace(QStringLiteral("%5C"), QStringLiteral("\\"), Qt::CaseInsensitive)
        .replace(QStringLiteral("%25"), QStringLiteral("%"));
    return Cp1252::FromQString(name);
}

// The entry of a folder whose name matches without regard to case; the name itself when none does.
QString MatchEntry(const QString& folder, const QString& name, QDir::Filters filters, const QString& suffix = {}) {
    // When several entries differ only in case, the first one listed wins. The suffix is matched
    // but not returned: name "prog" against file "Prog.conf" with suffix ".conf" gives "Prog".
    // With no match the caller's spelling is kept, so a new file or folder is created in that
    // case.
    const QStringList entries = QDir(folder).entryList(filters | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name + suffix, Qt::CaseInsensitive) == 0)
            return entry.left(entry.size() - suffix.size());
    return name;
}

QString ProgramFile(const QString& organisation, const QString& program) {
    return ConfigRoot() + "/" + organisation + "/" + program + ".conf";
}

// A sub-group of a group whose name matches without regard to case.
std::optional<QString> MatchGroup(QSettings& settings, const QString& group, const QString& name) {
    // beginGroup and endGroup are paired so the object's current group is left as it was; an empty
    // group lists the top level of the file.
    settings.beginGroup(group);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    for (const QString& entry : groups)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

// "\Software\Kelvane\Plotmira" from its components.
std::string KeyPath(const std::vector<std::string>& parts) {
    // An empty list gives "", which is what CurrentPath returns when no key is open.
    std::string path;
    for (const auto& part : parts)
        path += "\\" + part;
    return path;
}

QString Join(const QString& group, const QString& name) {
    // An empty group is the program key's top level, where a name must not gain a leading '/'.
    return group.isEmpty() ? name : group + "/" + name;
}

}  // namespace

// Where a key lives: its components with the case they have on disk, whether it exists, and for a key
// at or below a program key its file and group.
struct SettingsStore::Location {
    // path[0] is always spelled "Software"; each later component takes the case found on disk
    // where a match exists, and the caller's case otherwise.
    std::vector<std::string> path;
    bool exists = false;
    QString file;   // empty above program keys
    QString group;  // "" for the program key itself
};

// A key of the file and what it held before the open key changed it (nothing: it was missing).
struct SettingsStore::Change {
    // A full key of the file: the group and the encoded name joined with '/'.
    QString key;
    std::optional<QVariant> before;
};

SettingsStore::SettingsStore() = default;

// Syncs any pending writes, but the result of the save is lost here; callers who need it must call
// CloseKey themselves.
SettingsStore::~SettingsStore() {
    CloseKey();
}

std::optional<SettingsStore::Location> SettingsStore::Resolve(const std::string& key) const {
    std::vector<std::string> parts = SplitKey(key);
    // A key is relative only when it is non-empty, has no leading '\\' and a key is open; with no
    // key open, a relative path is read as absolute.
    if (!key.empty() && key.front() != '\\' && open_)
        parts.insert(parts.begin(), path_.begin(), path_.end());
    // Every path, after joining, must start with "Software" in any case; any other root, and the
    // empty path, resolves to nothing.
    if (parts.empty() || !Cp1252::EqualsIgnoreCase(parts.front(), "Software"))
        return std::nullopt;

    Location location;
    location.path = parts;
    location.path[0] = "Software";
    // "\\Software" alone is the root of the config folder and always exists.
    if (parts.size() == 1) {
        location.exists = true;
        return location;
    }
    const QString organisation = MatchEntry(ConfigRoot(), Cp1252::ToQString(parts[1]), QDir::Dirs);
    location.path[1] = Cp1252::FromQString(organisation);
    const QString folder = ConfigRoot() + "/" + organisation;
    if (parts.size() == 2) {
        location.exists = QDir(folder).exists();
        return location;
    }
    const QString program = MatchEntry(folder, Cp1252::ToQString(parts[2]), QDir::Files, ".conf");
    location.path[2] = Cp1252::FromQString(program);
    location.file = ProgramFile(organisation, program);
    location.exists = QFile::exists(location.file);
    // Without the file no group can exist, so the deeper components are only encoded and keep the
    // caller's case.
    if (!location.exists) {
        for (std::size_t i = kProgramDepth; i < parts.size(); ++i)
            location.group = Join(location.group, EncodeName(parts[i]));
        return location;
    }
    QSettings settings(location.file, QSettings::IniFormat);
    for (std::size_t i = kProgramDepth; i < parts.size(); ++i) {
        const QString name = EncodeName(parts[i]);
        // Once one component is missing, every deeper one is missing too and is no longer looked
        // up. Example: the file has group "Settings"; the key "...\\SETTINGS\\New" gives group
        // "Settings/New", path "...\\Settings\\New" and exists false.
        const auto match = location.exists ? MatchGroup(settings, location.group, name) : std::nullopt;
        location.exists = location.exists && match.has_value();
        location.group = Join(location.group, match.value_or(name));
        location.path[i] = DecodeName(match.value_or(name));
    }
    return location;
}

bool SettingsStore::OpenKey(const std::string& key, bool canCreate) {
    const auto location = Resolve(key);
    // A key that cannot be resolved, or one that is missing without canCreate, leaves the open key
    // untouched.
    if (!location || (!location->exists && !canCreate))
        return false;
    // From here on the previous key is closed, even if opening this one fails below.
    CloseKey();
    if (location->file.isEmpty()) {
        // Keys above a program key create no file. Only a new organisation folder (two components)
        // needs creating, and "\\Software" always exists.
        if (!location->exists && location->path.size() == 2 &&
            !QDir().mkpath(ConfigRoot() + "/" + Cp1252::ToQString(location->path[1])))
            return false;
    } else {
        // Creates the folder of a new program file; a failure here shows up in the status after
        // the sync below.
        QDir().mkpath(QFileInfo(location->file).absolutePath());
        file_ = std::make_unique<QSettings>(location->file, QSettings::IniFormat);
        group_ = location->group;
        // A new key gets the marker written and synced at once, so its group exists in the file
        // before any value is written.
        if (!location->exists) {
            const QString marker = Join(location->group, kKeyMarker);
            // Noted first, so that after a failed sync Revert removes the marker from the cache
            // QSettings shares.
            Remember(marker);
            file_->setValue(marker, QString());
            file_->sync();
            if (file_->status() != QSettings::NoError) {
                Revert();
                file_.reset();
                group_.clear();
                return false;
            }
            // The marker is now saved; clearing the list keeps a later failed CloseKey from
            // reverting it.
            changes_.clear();
        }
    }
    // path_ is set only now, because Resolve above still needed the previous key's path for
    // relative keys.
    path_ = location->path;
    open_ = true;
    return true;
}

bool SettingsStore::CloseKey() {
    // Stays true when nothing needs saving: no key is open, or the key is above program level.
    bool saved = true;
    if (file_) {
        // QSettings keeps changes in memory until it syncs, and tells of a failed write of the file
        // only through its status afterwards.
        file_->sync();
        saved = file_->status() == QSettings::NoError;
        if (!saved)
            Revert();
    }
    changes_.clear();
    file_.reset();
    group_.clear();
    path_.clear();
    open_ = false;
    return saved;
}

std::string SettingsStore::CurrentPath() const {
    return KeyPath(path_);
}

bool SettingsStore::KeyExists(const std::string& key) const {
    const auto location = Resolve(key);
    return location && location->exists;
}

bool SettingsStore::DeleteKey(const std::string& key) {
    const auto location = Resolve(key);
    // Folders above the program keys hold other programs' settings: never removed from here.
    if (!location || !location->exists || location->file.isEmpty())
        return false;
    // Both paths carry the case found on disk, so a plain comparison finds the open key.
    const std::string deleted = KeyPath(location->path);
    const std::string current = CurrentPath();
    // The open key is closed, saving its writes, when it is the deleted key or lies below it, so
    // its QSettings is not left holding the deleted group. The trailing backslash keeps
    // "\\...\\Set" from matching "\\...\\Settings".
    if (open_ && (current == deleted || current.rfind(deleted + "\\", 0) == 0))
        CloseKey();
    QSettings settings(location->file, QSettings::IniFormat);
    // For the program key itself, the file is emptied and removed, and the result of the removal
    // is returned.
    if (location->group.isEmpty()) {
        settings.clear();
        settings.sync();
        return QFile::remove(location->file);
    }
    // A deeper key's group goes with all its subgroups and values; the status after the sync tells
    // whether that reached the file.
    settings.remove(location->group);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<QString> SettingsStore::ExistingValueName(const std::string& name) const {
    // Keys above program level hold no values, so no name exists there.
    if (!file_)
        return std::nullopt;
    file_->beginGroup(group_);
    const QStringList keys = file_->childKeys();
    file_->endGroup();
    const QString wanted = EncodeName(name);
    // The marker never counts as a value. If several names differ only in case, the first one
    // listed is returned.
    for (const QString& key : keys)
        if (key != kKeyMarker && key.compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    return std::nullopt;
}

bool SettingsStore::ValueExists(const std::string& name) const {
    return ExistingValueName(name).has_value();
}

std::vector<std::string> SettingsStore::GetValueNames() const {
    std::vector<std::string> names;
    if (!file_)
        return names;
    file_->beginGroup(group_);
    const QStringList keys = file_->childKeys();
    file_->endGroup();
    // The marker is left out and every name is decoded back to cp1252 text.
    for (const QString& key : keys)
        if (key != kKeyMarker)
            names.push_back(DecodeName(key));
    return names;
}

std::vector<std::string> SettingsStore::GetKeyNames() const {
    std::vector<std::string> names;
    // With no key open there is nothing to list.
    if (!open_)
        return names;
    QStringList entries;
    // Inside a program file, the subkeys are the child groups of the open group.
    if (file_) {
        file_->beginGroup(group_);
        for (const QString& group : file_->childGroups())
            names.push_back(DecodeName(group));
        file_->endGroup();
        return names;
    } else if (path_.size() == 2) {
        for (const QString& file : QDir(ConfigRoot() + "/" + Cp1252::ToQString(path_[1])).entryList({"*.conf"}, QDir::Files))
            entries.push_back(file.chopped(5));
    } else {
        // At "\\Software" itself, each folder of the config root is an organisation.
        entries = QDir(ConfigRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    for (const QString& entry : entries)
        names.push_back(Cp1252::FromQString(entry));
    return names;
}

std::optional<QString> SettingsStore::ReadWholeString(const std::string& name) const {
    const auto actual = ExistingValueName(name);
    if (!actual)
        return std::nullopt;
    const QVariant value = file_->value(Join(group_, *actual));
    // QSettings reads an unquoted value containing commas from an INI file as a string list;
    // joining with ',' gives back the text, so the list {"1","5"} returns "1,5".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',');
    return value.toString();
}

std::optional<std::string> SettingsStore::ReadText(const std::string& name) const {
    const auto text = ReadWholeString(name);
    return text ? std::optional<std::string>(Cp1252::FromQString(*text)) : std::nullopt;
}

std::optional<std::string> SettingsStore::ReadString(const std::string& name) const {
    return ReadText(name);
}

std::optional<int> SettingsStore::ReadInteger(const std::string& name) const {
    const auto text = ReadText(name);
    // Text that does not parse as a decimal integer gives nothing, not zero.
    return text ? NumberText::ParseDecimalInteger(*text) : std::nullopt;
}

std::optional<bool> SettingsStore::ReadBool(const std::string& name) const {
    const auto value = ReadInteger(name);
    // "0" is false and "-3" is true; text that is not an integer, such as "true", gives nothing.
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<double> SettingsStore::ReadFloat(const std::string& name) const {
    const auto text = ReadText(name);
    // Parses with '.' as the separator whatever the locale, which is how WriteFloat writes it.
    return text ? NumberText::ParseFloat(*text, '.') : std::nullopt;
}

bool SettingsStore::WriteText(const std::string& name, const std::string& value) {
    // An empty name is refused, and keys above program level take no values.
    if (!file_ || name.empty())
        return false;
    // A name that exists in another case is written under its existing spelling, so the write
    // replaces that value instead of adding a second one.
    const QString actual = ExistingValueName(name).value_or(EncodeName(name));
    // Noted before setValue so the value held before can be put back.
    Remember(Join(group_, actual));
    file_->setValue(Join(group_, actual), Cp1252::ToQString(value));
    // The status shows only errors already known; a failed write of the file appears at CloseKey.
    return file_->status() == QSettings::NoError;
}

bool SettingsStore::WriteString(const std::string& name, const std::string& value) {
    return WriteText(name, value);
}

bool SettingsStore::WriteInteger(const std::string& name, int value) {
    return WriteText(name, std::to_string(value));
}

bool SettingsStore::WriteBool(const std::string& name, bool value) {
    // Written as the integers "1" and "0", which ReadBool reads back through ReadInteger.
    return WriteText(name, value ? "1" : "0");
}

bool SettingsStore::WriteFloat(const std::string& name, double value) {
    return WriteText(name, NumberText::FormatRoundTripFloat(value));
}

bool SettingsStore::DeleteValue(const std::string& name) {
    // ExistingValueName gives nothing when no file is open, so file_ is used below only when it
    // exists.
    const auto actual = ExistingValueName(name);
    if (!actual)
        return false;
    Remember(Join(group_, *actual));
    file_->remove(Join(group_, *actual));
    // True once the value is removed from the cache; whether the removal was saved, CloseKey
    // tells.
    return true;
}

void SettingsStore::Remember(const QString& fileKey) {
    std::optional<QVariant> before;
    // before stays empty for a missing key, and Revert then removes that key instead of setting
    // it.
    if (file_->contains(fileKey))
        before = file_->value(fileKey);
    changes_.push_back({fileKey, std::move(before)});
}

void SettingsStore::Revert() {
    // QSettings keeps changes it could not save in a cache that every QSettings object of the file
    // in this process shares: left there, later reads would take them for saved values.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        // Every change is noted, including repeated ones for the same key, and undone newest
        // first. Example: A holds "x" and is written "y" then "z", so the notes are (A,"x") and
        // (A,"y"); Revert sets "y" and then "x", leaving A as it was at open.
        if (change->before)
            file_->setValue(change->key, *change->before);
        else
            file_->remove(change->key);
    }
    changes_.clear();
}
