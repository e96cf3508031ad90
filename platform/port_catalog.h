#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

// One serial device the system reports as present.
struct SerialDeviceInfo {
    std::string systemLocation;  // e.g. "/dev/ttyUSB0"
    std::string byIdPath;        // its /dev/serial/by-id link, empty when there is none
    std::string description;     // e.g. "FT232R USB UART"
};

// The COM-port numbers of both programs. Serial devices are known by "COM<n>" numbers, kept in a
// table shared by every program of the suite (by default ~/.config/Kelvane/serial-ports.conf, one
// "COM<n>=<device path>" line per port). A device seen for the first time gets the lowest free
// number and keeps it across restarts; it is recorded by its /dev/serial/by-id path when it has one,
// so it keeps its number when the kernel names it differently. An entry may name any path: tests
// map a number to a pseudo-terminal.
class PortCatalog {
public:
    using DeviceLister = std::function<std::vector<SerialDeviceInfo>()>;

    struct Port {
        int number = 0;
        std::string name;         // "COM<n>"
        std::string path;         // the device path of the table
        std::string description;  // what the system calls the device; the path for a pseudo-terminal
    };

    static constexpr int kMaxNumber = 255;

    // The shared table of the user, the devices QSerialPortInfo lists.
    PortCatalog();
    // Another table file and another source of present devices (tests).
    PortCatalog(QString tableFile, DeviceLister lister);

    // The ports present now, by number, after numbering the devices seen for the first time.
    // Pseudo-terminals named in the table count as present while they exist.
    std::vector<Port> presentPorts();

    // The device path of COM<number>, or empty when the number names no device.
    std::string pathOf(int number);

    // Records COM<number> = path, replacing what the number named before. False when the number is
    // out of range or the table cannot be written.
    bool assign(int number, const std::string& path);

    static std::string nameOf(int number) { return "COM" + std::to_string(number); }
    static QString defaultTableFile();
    // Present serial devices as QSerialPortInfo lists them, with their /dev/serial/by-id links.
    static std::vector<SerialDeviceInfo> systemDevices();

private:
    using Table = std::map<int, std::string>;

    Table load() const;
    bool save(const Table& table) const;
    // Gives every listed device without an entry the lowest free number and saves the table;
    // returns it, and fills descriptions with what the system calls each listed number.
    Table numberDevices(const std::vector<SerialDeviceInfo>& devices, std::map<int, std::string>& descriptions);

    QString tableFile_;
    DeviceLister lister_;
};
