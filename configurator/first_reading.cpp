/*
 * Performs the configurator's first contact with the logger. It opens the port and reads the
 * register image under the progress dialog, then decodes the image into the configuration and
 * firmware view only when the identity register holds the classic value. A port failure, read
 * failure or other identity shows a message and returns CommOnly, leaving config and view
 * untouched.
 */
#include "configurator/first_reading.h"

#include "configurator/register_reads.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace vironde {

namespace {

constexpr int BarMaximum = 100;

QString Text(const StringTable& texts, int entry) { return Cp1252::ToQString(texts.Entry(entry)); }

}  // namespace

StartMode ReadLoggerAtStart(RtuMaster& master, const StringTable& texts, CommProgress& progress,
                            LoggerConfig& config, FirmwareView& view)
{
    if (master.RtuOpenPort()) {
        Ui::Get().Message(Ui::Icon::None, QString(), Text(texts, StringTable::PortError));
        return StartMode::CommOnly;
    }
    LoggerRegisters image;
    uint8_t status = RtuNoError;
    {
        const ShownCommProgress shown(progress, texts.Entry(StringTable::CommunicationCaption),
                                      texts.Entry(StringTable::ReadingConfiguration), BarMaximum);
        status = ReadRegisterImage(master, image, [&progress](int p) { progress.SetCommPosition(p); });
    }
    if (status != RtuNoError) {
        Ui::Get().Message(Ui::Icon::None, QString(), Text(texts, StringTable::ReadError));
        return StartMode::CommOnly;
    }
    if (image.Signed(LoggerReg::Identity) != LoggerReg::ClassicIdentity) {
        Ui::Get().Warning(Text(texts, StringTable::Attention), Text(texts, StringTable::ReadError));
        return StartMode::CommOnly;
    }
    view = DecodeRegisterImage(image, config);
    return StartMode::AllTabs;
}

}  // namespace vironde
