/*
 * Chart window for recordings of the current generation: it uses the current file policy and
 * recolours its chart from the host's preferences.
 */
#include "main/views/forms/ufile.h"

#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_window_host.h"
#include "main/views/forms/file_window_policies.h"

TFormFile::TFormFile(FileWindowHost& host, QWidget* parent)
    : FileChartWindow(host, CurrentFileWindowPolicy(), parent), host_(host) {}

// Replot is needed because SetColours alone does not redraw the chart that is already on screen.
void TFormFile::PreferencesChanged() {
    ChartFile()->SetColours(host_.GraphColor(), host_.GridColor());
    ChartFile()->Replot();
}
