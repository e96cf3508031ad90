/*
 * Stores and reads the communication settings key through SettingsStore. ReadCommSettings returns
 * the link part and the 64 device rows separately, so a damaged link still yields the rows.
 * StopBitsFor later fills in stop bits that older settings lack.
 */
#include "main/device/comm_settings.h"

#include "platform/cp1252.h"
#include "platform/settings_store.h"

#include <limits>

namespace {

// Builds a row's value name, e.g. ("Label", 12) gives "Label12".
std::string RowValue(const char* name, int n) { return name + std::to_string(n); }

bool WriteRows(SettingsStore& store, const DeviceTable& rows)
{
    for (int n = 1; n <= DeviceTableRows; ++n) {
        const DeviceRow& row = rows[n - 1];
        // The || chain stops at the first value that fails, so later rows are not written.
        if (!store.WriteString(RowValue("Address", n), row.Address) ||
            !store.WriteString(RowValue("Device", n), row.Model) || !store.WriteString(RowValue("Label", n), row.Label))
            return false;
    }
    return true;
}

std::optional<StoredLink> ReadLink(const SettingsStore& store)
{
    StoredLink link;
    // A missing "Protocolo" leaves Tcp false, so the settings read as a serial link.
    if (store.ValueExists("Protocolo")) {
        const auto protocol = store.ReadInteger("Protocolo");
        if (!protocol)
            return std::nullopt;
        link.Tcp = *protocol != 0;
    }
    // Over Modbus TCP this text is the IP address; when it is absent it reads as empty rather than
    // failing.
    link.Baud = store.ReadString("Baud").value_or(std::string());
    if (!link.Tcp) {
        const auto port = store.ReadInteger("Port");
        if (!port)
            return std::nullopt;
        link.Port = *port;
    }
    const auto timeout = store.ReadInteger("Timeout");
    const auto parity = store.ReadInteger("Parity");
    // Accepts time-outs from 0 to 32767, the range of int16_t.
    if (!timeout || !parity || *timeout < 0 || *timeout > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    link.Timeout = *timeout;
    link.Parity = *parity;
    // A missing "StopBit" leaves StopBit empty, and StopBitsFor then derives it from the parity.
    if (store.ValueExists("StopBit")) {
        link.StopBit = store.ReadInteger("StopBit");
        if (!link.StopBit)
            return std::nullopt;
    }
    return link;
}

}  // namespace

bool WriteCommSettings(const CommSettingsRecord& record)
{
    SettingsStore store;
    if (!store.OpenKey(CommSettingsKey, true))
        return false;
    // Each write runs only if the one before it succeeded.
    const bool written = store.WriteInteger("Protocolo", record.Protocolo) && store.WriteInteger("Port", record.Port) &&
                         store.WriteString("Baud", record.Baud) && store.WriteInteger("Timeout", record.Timeout) &&
                         store.WriteInteger("Parity", record.Parity) && store.WriteInteger("StopBit", record.StopBit) &&
                         WriteRows(store, record.Rows);
    // The key is closed even when a write failed; the result is true only when both the writes and
    // the close succeeded.
    return store.CloseKey() && written;
}

StoredCommSettings ReadCommSettings()
{
    StoredCommSettings stored;
    SettingsStore store;
    // Returns KeyExists false, an empty Link and empty rows when the key is absent or cannot be
    // opened.
    if (!store.KeyExists(CommSettingsKey) || !store.OpenKey(CommSettingsKey, false))
        return stored;
    stored.KeyExists = true;
    stored.Link = ReadLink(store);
    for (int n = 1; n <= DeviceTableRows; ++n) {
        DeviceRow& row = stored.Rows[n - 1];
        row.Address = store.ReadString(RowValue("Address", n)).value_or(std::string());
        row.Model = store.ReadString(RowValue("Device", n)).value_or(std::string());
        // The label is read as a whole QString so that characters cp1252 lacks can be detected
        // before the conversion replaces them.
        const QString label = store.ReadWholeString(RowValue("Label", n)).value_or(QString());
        row.Label = Cp1252::FromQString(label);
        if (!Cp1252::Holds(label))
            row.UnheldLabel = label.toStdString();
    }
    store.CloseKey();
    return stored;
}

int StopBitsFor(const std::optional<int>& storedStopBit, int parity)
{
    // Any nonzero stored value means two stop bits (1).
    if (storedStopBit)
        return *storedStopBit != 0 ? 1 : 0;
    // Example: parity 0 gives 1 (two stop bits); parity 1 or 2 gives 0 (one stop bit).
    return parity == 0 ? 1 : 0;
}
