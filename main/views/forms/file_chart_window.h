#pragma once

#include "main/device/device.h"
#include "main/frame/child_window.h"
#include "main/history/file_format.h"
#include "main/history/recordings.h"
#include "main/views/chart_readout.h"
#include "main/views/chart_zoom.h"

#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChannelPanel;
class FileChartPlot;
class FileWindowHost;
class QLabel;

// A recording combined of two open windows by a merge or join, with what frees it, and the new
// window's caption.
struct CombinedRecording {
    std::string Caption;
    std::unique_ptr<CDevice, void (*)(CDevice*)> Recording{nullptr, &FreeMergeDevice};
};

// What tells the three chart window classes of stored recordings apart.
struct FileWindowPolicy {
    ChildKind Kind;
    const char* NamePrefix;     // component name of the first window; later ones add "_<n>"
    int Tag;                    // 11 for the two newer generations, 10 for the oldest
    HistoryGeneration Generation;
    int SeriesCount;            // 20, or 16 for the oldest generation
    int NarrowSeries;           // the read-out's reach without the extra panels: 10, or 8
    std::array<std::uint32_t, 20> Colours;  // designed series colours, Windows colour values
    QSize Size;
    bool ReadoutInsidePlotOnly; // the oldest generation reads out only over the plotting area
};

// The MDI chart window of a stored recording: one line per channel, 16 channel panels (tag, unit,
// value under the mouse, show/hide box), title, foot with the first and last acquisition, zoom and
// pen colours. It owns the recording. Construction is two-phase: the opener shows the window and
// then calls OpenFile; a window whose OpenFile fails has counted itself and must be closed by the
// opener, which leaves the file-window count where it was.
class FileChartWindow : public QWidget, public MdiChild {
    Q_OBJECT
public:
    ~FileChartWindow() override;

    ChildKind Kind() const override { return policy_.Kind; }
    int Tag() const { return policy_.Tag; }
    const FileWindowPolicy& Policy() const { return policy_; }

    // Reads the file with the reader of the window's generation and draws it. False when the file
    // could not be read or drawn (the reason has been shown); the window then has to be closed.
    bool OpenFile(const std::string& path);
    // Builds the window from a download of the classic logger `source` describes (not owned). False
    // when the download failed or was cancelled (its message has been shown); then close it.
    bool OpenDownload(const CDevice* source);
    // Builds the window from a recording combined of two open windows (merge or join); panels that
    // show one tag share the colour of the first of them.
    bool OpenCombined(CombinedRecording combined);
    // Applies [Grafico] Maximized of "Preferencias.ini" to the window's frame, when it is there.
    void ApplyWindowState(const std::string& prefsIniPath);

    // Commands.
    void ZoomIn();
    void ZoomOut();
    void Zoom100();
    void ZoomToDrag(double fromTime, double toTime, double lowValue, double highValue);
    void ChoosePenColor(int index);
    void FormActivate() override;
    // Sets both axes (the zoom range dialog) and rewrites the foot with the visible range; a view
    // change like any zoom.
    void SetRange(const ChartAxes& axes);
    // The read-out for the mouse at a point of the chart widget.
    void ChartFileMouseMove(const QPoint& position);
    // The read-out's sample search (TFormFile::FindSampleIndex, and the same of the two older
    // classes): the sample a shown series reads out for the time t under the mouse, cut to whole
    // seconds, is its last drawn point at or before t. A bisection that stopped at the first pair of
    // points around t would show the sample before the one the mouse is on. None before the first.
    static std::optional<DrawnPoint> FindSampleIndex(const SeriesPoints& series, double t);
    // Check box n (1..16) ticked or not, however it changed: its series shown or hidden.
    void CheckEnChClick(int n);

    // State read by other windows.
    CDevice* Recording() const { return recording_.get(); }
    // The configured device whose logger this window downloaded; null for other windows.
    const CDevice* DownloadSource() const { return downloadSource_; }
    bool Initialized() const { return initialized_; }
    bool GetViewChanged() const { return viewChanged_; }
    void SetViewChanged(bool changed) { viewChanged_ = changed; }
    // Set by the table window when its last fill of this window found no sample in the view.
    bool TableFoundNoSamples() const { return tableFoundNoSamples_; }
    void SetTableFoundNoSamples(bool found) { tableFoundNoSamples_ = found; }
    bool ExtraPanels() const { return extraPanels_; }
    int ReferenceSeries() const { return referenceSeries_; }
    // The decimals of a slot's values (copied from the recording when it was drawn).
    int SeriesDecimals(int slot) const {
        return slot >= 0 && slot < 20 ? seriesDecimals_[static_cast<std::size_t>(slot)] : 0;
    }
    // Whether a channel has drawn samples; the table, the report and the combiners leave the
    // others out. Their samples stay in the recording, so a save keeps them as missing values.
    bool ChannelHasValues(int channel) const;
    bool SeriesShown(int series) const;
    const SeriesPoints& Points(int series) const { return points_[static_cast<std::size_t>(series)]; }
    ChartAxes Axes() const { return axes_; }
    std::string FirstAcquisitionText() const { return texts_.firstAcq; }
    std::string LastAcquisitionText() const { return texts_.lastAcq; }

    FileChartPlot* ChartFile() const { return chart_; }
    ChannelPanel* Panel(int n) const { return panels_[static_cast<std::size_t>(n - 1)]; }
    QLabel* LabelNumberAquisition() const { return labelNumber_; }
    QLabel* LabelDateTimeAquisition() const { return labelDateTime_; }

protected:
    FileChartWindow(FileWindowHost& host, const FileWindowPolicy& policy, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Texts {
        std::string progressCaption, loadingChannel, inChart, firstAcq, lastAcq, date, sampleNumber;
    };

    void BuildLayout();
    void TranslateTexts();
    bool DrawRecording();
    // Draws the obtained recording, counts the window and finishes its construction.
    bool ShowRecording(bool shareTagColours);
    void CountSelf();
    void ColourValueLabels(int panels);
    void ShareTagColours();
    void SetUpPanels();
    enum class Drawing { Now, Later };
    void ShowAxes(Drawing drawing = Drawing::Now);
    void WriteFoot(TDateTime first, TDateTime last);
    void AfterZoom();
    void PanelValuesResize();
    std::vector<const SeriesPoints*> AllPoints() const;
    void ForgetPoints();
    std::vector<bool> ShownFlags() const;
    bool IsActiveChild() const;
    // The pen menu's items: those of the ticked boxes, with their tags.
    void ShowPenItems();

    FileWindowHost& host_;
    FileWindowPolicy policy_;
    Texts texts_;
    // Freed by the operation of the way it was obtained (file, download, join, merge).
    std::unique_ptr<CDevice, void (*)(CDevice*)> recording_{nullptr, &FreeFileDevice};
    const CDevice* downloadSource_ = nullptr;
    std::vector<SeriesPoints> points_;
    ChartAxes axes_;
    bool bottomAutomatic_ = true;
    bool initialized_ = false;
    bool counted_ = false;
    bool viewChanged_ = false;
    bool tableFoundNoSamples_ = false;
    bool extraPanels_ = false;
    int referenceSeries_ = 0;
    std::array<std::uint8_t, 20> seriesDecimals_{};
    double zoomFrom_ = 0.0;
    double zoomTo_ = 0.0;

    FileChartPlot* chart_;
    QWidget* panelValues_;
    std::array<ChannelPanel*, 16> panels_{};
    QLabel* labelNumber_;
    QLabel* labelDateTime_;
};
