/*
 * Reads a classic logger's channel tags, title and channel enables for the configuration dialog
 * through a replaceable LoggerReader. Each read finds the pen's device by label under
 * DeviceListLock, requires the classic model, opens the link and asks Cancelled before reading;
 * failures show a box, wrapped by AroundBox when one is given.
 */
#include "main/monitor/logger_pen_reads.h"

#include "main/device/logger_info.h"
#include "main/device/umanager.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace {

const char* const kClassicLogger = "Vireon";

void Show(const LoggerPen& pen, const std::string& text) {
    // The box refers to text, so AroundBox has to call it before it returns rather than keep it
    // for later.
    const std::function<void()> box = [&text] { Ui::Get().Message(Ui::Icon::None, QString(), Cp1252::ToQString(text)); };
    if (pen.AroundBox)
        pen.AroundBox(box);
    else
        box();
}

// The logger pads its texts with NULs.
std::string WithoutPadding(std::string text) {
    // Keeps only what comes before the first NUL; a text without one is kept whole.
    const auto end = text.find('\0');
    if (end != std::string::npos)
        text.erase(end);
    return text;
}

// No Cancelled function means a read that cannot be cancelled.
bool Cancelled(const LoggerPen& pen) { return pen.Cancelled && pen.Cancelled(); }

CDevice* Device(const std::string& label) {
    DeviceListLock lock;
    return FindDeviceByName(label);
}

// The logger of a pen whose panel names the classic logger, with the link open; null otherwise.
CDevice* OpenLogger(const LoggerPen& pen, const LoggerReadTexts& texts) {
    CDevice* device = Device(pen.Label);
    // A missing device or another model gives null with no message.
    if (!device || pen.Model != kClassicLogger)
        return nullptr;
    if (!pen.EnsureLink()) {
        Show(pen, texts.PortInUse);
        return nullptr;
    }
    return device;
}

}  // namespace

LoggerReadTexts BuiltinLoggerReadTexts() {
    auto u = [](const char* utf8) { return Cp1252::FromUtf8(utf8); };
    return {u("Este dispositivo não existe ou não é válido!"),
            u("Este dispositivo não possui tags internos!"),
            u("A porta está em uso ou inexistente! Não foi possível realizar leitura de tags internos!"),
            u("Erro na Leitura dos tipos de entrada"),
            u("Erro na Leitura de tags internos"),
            u("Erro na leitura do Título")};
}

LoggerReader LoggerReader::DeviceLayer() {
    return {ReadChannelInputType, ReadChannelTags, ReadDeviceTitle, ReadChannelEnables};
}

std::optional<std::string> DecimalsOfInputType(uint8_t type, uint8_t field) {
    // Types 8 and 17 give "1" whatever the field; type 20 with field 2 gives "2", while field 0 or
    // type 5 gives nothing.
    if (type == 8 || type == 17)
        return "1";
    if (type >= 18 && field != 0)
        return std::to_string(field);
    return std::nullopt;
}

std::optional<PenFieldsRead> ReadLoggerPenTags(const LoggerPen& pen, int channel, const LoggerReader& reader,
                                               const LoggerReadTexts& texts) {
    if (pen.Model.empty() || Cancelled(pen))
        return std::nullopt;
    CDevice* device = Device(pen.Label);
    if (!device) {
        Show(pen, texts.NoDevice);
        return std::nullopt;
    }
    // Unlike OpenLogger, a missing device or another model is told to the user here.
    if (pen.Model != kClassicLogger) {
        Show(pen, texts.NoTags);
        return std::nullopt;
    }
    if (!pen.EnsureLink()) {
        Show(pen, texts.PortInUse);
        return std::nullopt;
    }
    uint8_t type = 0;
    // The channel list's index is the logger's channel; past its 8 channels there is none to read.
    if (channel < 0 || channel > 7) {
        // The channel is checked only after the link is opened, and a bad index is reported as an
        // input-type error.
        Show(pen, texts.InputTypeError);
        return std::nullopt;
    }
    if (Cancelled(pen))
        return std::nullopt;
    if (reader.InputType(device, static_cast<uint8_t>(channel), type) != 0) {
        Show(pen, texts.InputTypeError);
        return std::nullopt;
    }
    PenFieldsRead read;
    uint8_t field = 0;
    if (Cancelled(pen))
        return std::nullopt;  // the input type alone gives the pen nothing
    if (reader.Tags(device, channel, read.Tag, read.Unit, field) != 0) {
        Show(pen, texts.TagsError);
        return std::nullopt;
    }
    read.Tag = WithoutPadding(read.Tag);
    read.Unit = WithoutPadding(read.Unit);
    // Decimals stay empty unless the input type gives them, so the dialog's field stays as it was.
    read.Decimals = DecimalsOfInputType(type, field);
    return read;
}

std::optional<std::string> ReadLoggerTitle(const LoggerPen& pen, const LoggerReader& reader,
                                           const LoggerReadTexts& texts) {
    if (pen.Model.empty() || Cancelled(pen))
        return std::nullopt;
    // Here a missing device or another model gives nothing silently; only a link failure is shown.
    CDevice* device = OpenLogger(pen, texts);
    if (!device)
        return std::nullopt;
    std::string title;
    if (reader.Title(device, title) != 0) {
        Show(pen, texts.TitleError);
        return std::nullopt;
    }
    return WithoutPadding(title);
}

std::optional<std::array<bool, 8>> ReadLoggerChannelFlags(const LoggerPen& pen, const LoggerReader& reader,
                                                          const LoggerReadTexts& texts) {
    // Only a cancel gives nothing; every other way out gives an array.
    if (Cancelled(pen))
        return std::nullopt;
    std::array<bool, 8> flags{};
    CDevice* device = OpenLogger(pen, texts);
    // No device, another model or no link: all eight channels read as clear.
    if (!device)
        return flags;
    // Starts zeroed, so any entry Enables leaves unset reads as clear.
    uint8_t read[8] = {};
    reader.Enables(device, read);
    for (int i = 0; i < 8; ++i)
        flags[static_cast<std::size_t>(i)] = read[i] != 0;
    return flags;
}
