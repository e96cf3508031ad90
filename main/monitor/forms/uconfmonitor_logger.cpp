// The monitoring configuration dialog's reads from a classic data logger (model "Vireon"): every
// pen filled from the logger's enabled channels when the first pen is set to it, and one pen's tag,
// unit and decimal places read when its model panel is clicked. Both run under the progress dialog
// as a job its Cancel stops; the progress is modal while it shows them, so input goes to it alone
// and Esc there is its Cancel.

#include "main/device/cancel_flag.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "platform/cp1252.h"
#include "platform/flag_scope.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }

// The reads from a logger under their progress dialog, a job that takes Cancel for as long as it
// runs (the reads not yet made are then not made); the dialog is hidden when the job ends, however
// it ends.
class LoggerReadJob {
public:
    explicit LoggerReadJob(DownloadProgress& progress) : progress_(progress) {}
    ~LoggerReadJob() { progress_.Hide(); }
    LoggerReadJob(const LoggerReadJob&) = delete;
    LoggerReadJob& operator=(const LoggerReadJob&) = delete;

private:
    UserJob job_;
    CancellableJob cancellable_;
    DownloadProgress& progress_;
};

}  // namespace

void TFormConfMonitor::FillAllPensFromLogger() {
    const FlagScope reading(readingLogger_);
    DownloadProgress& progress = host_.Progress();
    const LoggerReadJob job(progress);
    progress.Show(WaitCaption, ReadingLoggerTags);
    for (int k = 1; k < kLivePenCount; ++k)
        Row(k).DevName->setCurrentIndex(Row(0).DevName->currentIndex());  // each pen's handler runs
    const std::optional<std::array<bool, 8>> read = ReadEnabledChannelFlags(0);
    if (!read)
        return;  // cancelled: no channel known, every pen keeps its channel and fields
    const std::array<bool, 8>& flags = *read;
    if (std::find(flags.begin(), flags.end(), true) == flags.end())
        WhileAcquisitionRuns([this] { Ui::Get().Warning(Q(Texts.Attention), Q(NoActiveChannels)); });
    int channel = 0;
    for (int k = 0; k < kLivePenCount; ++k) {
        while (channel < 8 && !flags[static_cast<std::size_t>(channel)])
            ++channel;
        if (channel < 8)
            Row(k).DevPar->setCurrentIndex(channel++);
        else
            Row(k).DevName->setCurrentIndex(0);  // no channel left: the none entry
    }
    for (int k = 0; k < kLivePenCount; ++k) {
        ReadPenTags(k, Row(k).DevPar->currentIndex());
        progress.SetBar(std::min(100, (k + 1) * 100 / 7));  // full once the seventh pen is read
    }
    progress.Hide();
    ReadLoggerTitle(0);
}

LoggerPen TFormConfMonitor::PenOf(int pen) {
    return {PenModelCaption(pen), PenDeviceText(pen), [this] { return host_.LinkOpen() || host_.OpenLink(); },
            [this] { return host_.ReadsCancelled(); },
            [this](const std::function<void()>& box) { WhileAcquisitionRuns(box); }};
}

void TFormConfMonitor::ReadPenTags(int pen, int channel) {
    LoggerPen loggerPen = PenOf(pen);
    // Once the link is open the progress dialog names the pen being read.
    loggerPen.EnsureLink = [this, pen, open = std::move(loggerPen.EnsureLink)] {
        if (!open())
            return false;
        host_.Progress().SetLabel(ReadingPenTags + " " + std::to_string(pen + 1));
        return true;
    };
    const auto read = ReadLoggerPenTags(loggerPen, channel, Reader, ReadTexts);
    if (!read)
        return;
    const PenRow& r = Row(pen);
    r.Tag->setText(Q(read->Tag));
    r.Unit->setText(Q(read->Unit));
    if (read->Decimals)
        r.Dec->setText(Q(*read->Decimals));
}

void TFormConfMonitor::ReadLoggerTitle(int pen) {
    if (const auto title = ::ReadLoggerTitle(PenOf(pen), Reader, ReadTexts); title && EditTitle->text().isEmpty())
        EditTitle->setText(Q(*title));
}

std::optional<std::array<bool, 8>> TFormConfMonitor::ReadEnabledChannelFlags(int pen) {
    return ReadLoggerChannelFlags(PenOf(pen), Reader, ReadTexts);
}

void TFormConfMonitor::ShowReadProgress() {
    host_.Progress().Show(WaitCaption, "");
    host_.Progress().SetBar(50);
}

void TFormConfMonitor::PanelDevPenClick(int pen) {
    PauseAcquisition();
    const int channel = Row(pen).DevPar->currentIndex();
    {
        const FlagScope reading(readingLogger_);
        const LoggerReadJob job(host_.Progress());
        ShowReadProgress();
        ReadPenTags(pen, channel);
    }
    RestoreAcquisition();
}
