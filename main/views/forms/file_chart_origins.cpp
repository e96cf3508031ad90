// The chart window of a stored recording built from a classic logger's download or from a merge
// or join request of two open windows (a window opened from a file: file_chart_window.cpp).

#include "main/frame/language.h"
#include "main/history/classic_collect.h"
#include "main/history/recordings.h"
#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/file_window_host.h"
#include "main/views/tag_colours.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/win_colour.h"

#include <QLabel>

#include <utility>

bool FileChartWindow::OpenDownload(const CDevice* source) {
    downloadSource_ = source;
    // The caption while the download runs keeps its built-in text.
    setWindowTitle(QString::fromUtf8("Efetuando coleta ..."));
    // Only the first eight value labels take their series colours here; files and combined
    // recordings colour all sixteen.
    ColourValueLabels(8);
    int32_t code = 0;
    // Points are emptied before recording_ is replaced, because they may view the old recording's
    // arrays.
    ForgetPoints();
    // The recording is a copy of the source that DownloadLoggerMemory fills; FreeDownloadDevice
    // releases it when recording_ lets it go.
    recording_ = decltype(recording_)(
        CopyDeviceForDownload(source, code, [](CDevice* recording) { return DownloadLoggerMemory(recording); }),
        &FreeDownloadDevice);
    // The fallback caption is numbered after the open windows: with two windows counted, the
    // number is 3.
    const std::string untitled =
        Translated(131, "Coleta ") + " " + std::to_string(host_.FileWindowCount() + 1);
    setWindowTitle(Cp1252::ToQString(recording_->Title.empty() ? untitled : recording_->Title));
    // A failed download still counts the window, so its later close balances the count. A code
    // with no message shows nothing.
    if (code != 0) {
        const auto message = DownloadResultMessage(code, &Translated);
        if (message)
            Ui::Get().Warning(Cp1252::ToQString(Translated(132, "Erro")), Cp1252::ToQString(*message));
        CountSelf();
        return false;
    }
    return ShowRecording(false);
}

// Takes over the combined recording; unlike a download or a file, its tag colours are unified once
// it is drawn.
bool FileChartWindow::OpenCombined(CombinedRecording combined) {
    setWindowTitle(Cp1252::ToQString(combined.Caption));
    ColourValueLabels(16);
    ForgetPoints();
    recording_ = std::move(combined.Recording);
    return ShowRecording(true);
}

void FileChartWindow::ShareTagColours() {
    // Only series that have a panel take part, at most sixteen.
    const int panels = std::min(16, policy_.SeriesCount);
    std::array<std::string, 16> tags;
    std::array<std::uint32_t, 16> colours{};
    for (int n = 1; n <= panels; ++n) {
        tags[static_cast<std::size_t>(n - 1)] = Cp1252::FromQString(Panel(n)->LabelTag->text());
        colours[static_cast<std::size_t>(n - 1)] = chart_->SeriesColour(n - 1);
    }
    // One colour per position is worked out from the tags and current colours. It is applied to
    // the chart and then copied to the value labels, so both agree.
    const std::array<std::uint32_t, 16> shared = SharedTagColours(tags, colours);
    for (int n = 1; n <= panels; ++n)
        chart_->SetSeriesColour(n - 1, shared[static_cast<std::size_t>(n - 1)]);
    ColourValueLabels(panels);
    chart_->Replot();
}
