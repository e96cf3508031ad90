/*
 * Answers the report's questions about a stored-recording window from its recording, giving zero
 * times while there is none, and saves the chart as a picture. SaveChartPicture takes hidden
 * series out of the legend, shows the legend and saves at 800 by 600. It then rebuilds the legend
 * from the series it listed first, restores the legend's visibility and replots the screen.
 */
#include "main/views/forms/file_chart_report_source.h"

#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_table.h"
#include "main/views/forms/file_chart_window.h"

#include <qcustomplot.h>

std::string FileChartReportSource::Caption() const { return ChartCaption(window_); }
int FileChartReportSource::Tag() const { return window_.Tag(); }
TDateTime FileChartReportSource::BaseInterval() const {
    // With no recording, as before an open or after a close, each time is 0.0.
    return window_.Recording() ? window_.Recording()->BaseInterval : 0.0;
}
TDateTime FileChartReportSource::FirstAcquisition() const {
    return window_.Recording() ? window_.Recording()->FirstTime : 0.0;
}
TDateTime FileChartReportSource::LastAcquisition() const {
    return window_.Recording() ? window_.Recording()->LastTime : 0.0;
}
bool FileChartReportSource::SaveReportPicture(const std::string& path) { return SaveChartPicture(window_, path); }

bool SaveChartPicture(FileChartWindow& window, const std::string& path) {
    QCustomPlot* plot = window.ChartFile()->Plot();
    const bool legendShown = plot->legend->visible();
    // The legend names the lines drawn: hidden series leave it for the picture.
    std::vector<QCPAbstractPlottable*> inLegend;
    for (int i = 0; i < plot->plottableCount(); ++i)
        if (QCPAbstractPlottable* series = plot->plottable(i); plot->legend->hasItemWithPlottable(series)) {
            inLegend.push_back(series);
            if (!series->visible())
                series->removeFromLegend();
        }
    // The chart's own background outside the plotting area is white already.
    plot->legend->setVisible(true);
    // The path reaches QString through the local 8-bit codec.
    const bool saved = plot->saveBmp(QString::fromLocal8Bit(path.c_str()), 800, 600);
    // clearItems drops every entry, and the loop puts back every series listed above, hidden or
    // not, so the legend regains its earlier members.
    plot->legend->clearItems();
    for (QCPAbstractPlottable* series : inLegend)
        series->addToLegend();
    plot->legend->setVisible(legendShown);
    plot->replot();
    return saved;
}
