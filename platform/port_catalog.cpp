/*
 * Keeps a table file of COM numbers, one "COM<n>=<path>" line each, shared by several programs.
 * load parses it, keeping the first line of a number; save replaces it whole through QSaveFile.
 * numberDevices takes the lock, reloads, gives each listed device without a line the lowest free
 * number and saves only when it added one; presentPorts, pathOf and assign all go through that
 * table. A device is stored by its /dev/serial/by-id link when it has one, otherwise by its system
 * location.
 */
#include "platform/port_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QStandardPaths>

#include <charconv>

namespace {

// A pseudo-terminal has no entry in the system's device list; the table may still name one.
bool isExistingPseudoTerminal(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // canonicalFilePath follows links and is empty for a missing file, so a link into /dev/pts
    // counts too.
    return info.exists() && info.canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"));
}

// "COM<n>=<path>" with 1 <= n <= kMaxNumber; anything else is not an entry.
bool parseEntry(const QByteArray& rawLine, int& number, std::string& path) {
    const QByteArray line = rawLine.trimmed();
    if (!line.startsWith("COM"))
        return false;
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    // "COM 3 = /dev/ttyS0" gives digits "3" and path "/dev/ttyS0"; "COM0=x", "COMa=x" and "COM3="
    // are not entries.
    const QByteArray digits = line.mid(3, eq - 3).trimmed();
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 1 ||
        number > PortCatalog::kMaxNumber)
        return false;
    path = line.mid(eq + 1).trimmed().toStdString();
    return !path.empty();
}

// Serialises the numbering of new devices between the programs sharing one table.
class TableLock {
public:
    explicit TableLock(const QString& tableFile) : lock_(tableFile + QStringLiteral(".lock")) {
        QDir().mkpath(QFileInfo(tableFile).absolutePath());
        // A lock older than 5 s counts as stale and is taken over; tryLock waits at most 2 s, and
        // QLockFile releases the lock when the object goes.
        lock_.setStaleLockTime(5000);
        locked_ = lock_.tryLock(2000);
    }
    bool locked() const { return locked_; }

private:
    QLockFile lock_;
    bool locked_ = false;
};

}  // namespace

PortCatalog::PortCatalog() : PortCatalog(defaultTableFile(), &PortCatalog::systemDevices) {}

PortCatalog::PortCatalog(QString tableFile, DeviceLister lister)
    : tableFile_(std::move(tableFile)), lister_(std::move(lister)) {}

QString PortCatalog::defaultTableFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelvane/serial-ports.conf");
}

std::vector<SerialDeviceInfo> PortCatalog::systemDevices() {
    std::map<QString, QString> byIdOf;  // canonical device -> by-id link
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // Maps the device each by-id link resolves to back to the link; QDir::System is what lists
    // entries that are device nodes rather than regular files.
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        byIdOf.emplace(link.canonicalFilePath(), link.absoluteFilePath());

    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDeviceInfo d;
        d.systemLocation = info.systemLocation().toStdString();
        const auto it = byIdOf.find(QFileInfo(info.systemLocation()).canonicalFilePath());
        if (it != byIdOf.end())
            d.byIdPath = it->second.toStdString();
        d.description = info.description().isEmpty() ? d.systemLocation : info.description().toStdString();
        devices.push_back(std::move(d));
    }
    return devices;
}

PortCatalog::Table PortCatalog::load() const {
    Table table;
    QFile file(tableFile_);
    // A missing or unreadable file is an empty table.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    while (!file.atEnd()) {
        int number = 0;
        std::string path;
        if (parseEntry(file.readLine(), number, path))
            table.emplace(number, path);  // the first line of a number holds
    }
    return table;
}

bool PortCatalog::save(const Table& table) const {
    QSaveFile file(tableFile_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const auto& [number, path] : table)
        file.write(QByteArray::fromStdString(nameOf(number) + "=" + path + "\n"));
    return file.commit();
}

PortCatalog::Table PortCatalog::numberDevices(const std::vector<SerialDeviceInfo>& devices,
                                              std::map<int, std::string>& descriptions) {
    // The lock spans load to save so two programs cannot give one number to two devices; without
    // it the numbers are still returned but not stored.
    const TableLock lock(tableFile_);
    Table table = load();
    bool changed = false;
    for (const SerialDeviceInfo& device : devices) {
        const std::string& key = device.byIdPath.empty() ? device.systemLocation : device.byIdPath;
        int number = 0;
        for (const auto& [n, path] : table) {
            // A line holding the plain location still matches a device that now has a by-id link,
            // so the device keeps its number.
            if (path == key || path == device.systemLocation) {
                number = n;
                break;
            }
        }
        if (number == 0) {
            // Lowest free number: with 1 and 3 taken, a new device gets 2.
            for (int n = 1; n <= kMaxNumber && number == 0; ++n)
                if (!table.count(n))
                    number = n;
            if (number == 0)
                continue;  // every number taken
            table.emplace(number, key);
            changed = true;
        }
        // Only present devices get a description; presentPorts uses this to tell them from the
        // lines of absent devices.
        descriptions[number] = device.description;
    }
    if (changed && lock.locked())
        save(table);
    return table;
}

std::vector<PortCatalog::Port> PortCatalog::presentPorts() {
    std::map<int, std::string> descriptions;
    const Table table = numberDevices(lister_(), descriptions);
    std::vector<Port> ports;
    for (const auto& [number, path] : table) {
        const auto listed = descriptions.find(number);
        if (listed != descriptions.end())
            ports.push_back({number, nameOf(number), path, listed->second});
        else if (isExistingPseudoTerminal(path))
            ports.push_back({number, nameOf(number), path, path});
    }
    return ports;
}

std::string PortCatalog::pathOf(int number) {
    // The table is first read without the lock; devices are listed, and the table possibly
    // written, only when the number is missing.
    Table table = load();
    auto it = table.find(number);
    if (it == table.end()) {
        // A device plugged in since the last listing gets its number now.
        std::map<int, std::string> descriptions;
        table = numberDevices(lister_(), descriptions);
        it = table.find(number);
    }
    return it == table.end() ? std::string() : it->second;
}

bool PortCatalog::assign(int number, const std::string& path) {
    // A newline in the path would split its line in two when saved.
    if (number < 1 || number > kMaxNumber || path.empty() || path.find('\n') != std::string::npos)
        return false;
    const TableLock lock(tableFile_);
    // Without the lock nothing is written and the result is false.
    if (!lock.locked())
        return false;
    Table table = load();
    table[number] = path;
    return save(table);
}
