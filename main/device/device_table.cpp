/*
 * Checks and interprets the dialog's device table. ValidateDeviceTable refuses rows before the
 * dialog accepts them. RebuildDeviceList then turns every complete row with a valid address into a
 * device, under the device list lock, using MakeDevId. NeedsParityWarning looks only at the
 * models.
 */
#include "main/device/device_table.h"

#include "main/device/umanager.h"
#include "platform/number_text.h"
#include "platform/quoted_text.h"

#include <arpa/inet.h>

#include <algorithm>
#include <set>

bool IsRowComplete(const DeviceRow& row)
{
    return !row.Label.empty() && !row.Address.empty() && row.Address != "0" && !row.Model.empty();
}

std::string TrimBlanks(const std::string& text)
{
    // Example: "  ab \t" gives "ab"; a text of only blanks gives "".
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> IpAddressError(const std::string& trimmed)
{
    in_addr address{};
    // inet_pton returns 1 only for a complete dotted-decimal IPv4 address, so an empty text is
    // refused too.
    if (::inet_pton(AF_INET, trimmed.c_str(), &address) == 1)
        return std::nullopt;
    return "Endereço IP inválido: \"" + QuotedText::InMessage(trimmed) + "\". Digite quatro números de 0 a 255 separados por pontos, " +
           "por exemplo 192.168.0.10.";
}

std::optional<int> ParseSlaveAddress(const std::string& text)
{
    // Only spaces are trimmed here, not tabs, so a tab around the number makes the address
    // invalid.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const auto value = NumberText::ParseDecimalInteger(std::string_view(text).substr(first, last - first + 1));
    if (!value || *value < MinSlaveAddress || *value > MaxSlaveAddress)
        return std::nullopt;
    return value;
}

namespace {

std::string UnheldLabelText(int row, const std::string& label)
{
    // The message is UTF-8 bytes, while the label is inserted as it was stored.
    return "O r\xC3\xB3tulo \"" + label + "\" da linha " + std::to_string(row) +
           " possui caracteres que as configura\xC3\xA7\xC3\xB5" "es n\xC3\xA3o podem guardar. Digite outro r\xC3\xB3tulo "
           "nessa linha.";
}

}  // namespace

std::optional<RowError> ValidateDeviceTable(const DeviceTable& table, const DuplicateTexts& duplicates)
{
    constexpr int AddressColumn = 1;
    constexpr int LabelColumn = 3;
    std::set<std::string> labels;
    std::set<int> addresses;
    for (int n = 1; n <= DeviceTableRows; ++n) {
        const DeviceRow& row = table[n - 1];
        // An unheld label is refused in any row, even one that is not complete.
        if (!row.UnheldLabel.empty())
            return RowError{n, LabelColumn, UnheldLabelText(n, row.UnheldLabel)};
        // Incomplete rows are skipped: their addresses and labels take part in no duplicate check.
        if (!IsRowComplete(row))
            continue;
        const auto address = ParseSlaveAddress(row.Address);
        if (!address) {
            return RowError{n, AddressColumn,
                            "Endereço inválido na linha " + std::to_string(n) + ": \"" +
                                QuotedText::InMessage(row.Address) + "\". O endereço deve ser um número de " +
                                std::to_string(MinSlaveAddress) + " a " + std::to_string(MaxSlaveAddress) + "."};
        }
        // Labels are compared as exact bytes; the later row of a pair is the one reported.
        if (!labels.insert(row.Label).second)
            return RowError{n, LabelColumn, QuotedText::InMessage(duplicates.Label)};
        // Addresses are compared as numbers, so "7" and " 07" clash.
        if (!addresses.insert(*address).second)
            return RowError{n, AddressColumn, QuotedText::InMessage(duplicates.Address)};
    }
    return std::nullopt;
}

bool HasCompleteRow(const DeviceTable& table)
{
    return std::any_of(table.begin(), table.end(), IsRowComplete);
}

DEV_ID MakeDevId(const DeviceRow& row, int address, const RowLink& link)
{
    DEV_ID id;
    id.Label = row.Label;
    id.Model = row.Model;
    id.ModelCopy = row.Model;
    // ParseSlaveAddress limits the address to 1..255, so the cast keeps its value.
    id.Address = static_cast<uint8_t>(address);
    id.IsTcp = link.Tcp ? 1 : 0;
    if (link.Tcp) {
        id.Ip = link.Ip;
    } else {
        id.ComPort = link.ComPort;
        // The record keeps the raw 16 bits; the serial link maps the rates that do not fit.
        id.Baud = static_cast<int16_t>(link.Baud);
    }
    return id;
}

RowLabelList RebuildDeviceList(DeviceTable& table, const RowLink& link)
{
    RowLabelList labels;
    // The lock is held for the whole pass, so the list is never seen half rebuilt.
    DeviceListLock lock;
    for (int n = 1; n <= DeviceTableRows; ++n) {
        DeviceRow& row = table[n - 1];
        if (IsRowComplete(row)) {
            const auto address = ParseSlaveAddress(row.Address);
            // Such rows keep their cells, which lets validation point at them again later.
            if (!address || !row.UnheldLabel.empty())
                continue;
            labels[n] = row.Label;
            const DEV_ID id = MakeDevId(row, *address, link);
            if (CDevice* device = FindDeviceByName(row.Label))
                ReconfigureDevice(device, id);
            else
                CreateDevice(id);
        } else if (row.Label.empty() || row.Model.empty()) {
            row = DeviceRow{};
        }
    }
    return labels;
}

bool NeedsParityWarning(int parityIndex, const DeviceTable& table)
{
    // Parity 0 (none) never warns.
    if (parityIndex != 1 && parityIndex != 2)
        return false;
    return std::any_of(table.begin(), table.end(), [](const DeviceRow& row) {
        // Rows without a model are ignored, and model names are compared exactly.
        return !row.Model.empty() && row.Model != "Pendix" && row.Model != "Pendix_4C";
    });
}
