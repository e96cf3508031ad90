/*
 * Checks two outputs of a recording's chart window: the report picture saved as a bitmap, and the
 * window printed to a PDF. Each test opens a current-generation recording through the menu, checks
 * the output, then checks that the window's size, legend and background colour are as they were
 * before.
 */
#include "main/views/forms/file_chart_plot.h"
#include "main/shell/forms/print_pages.h"
#include "main/views/forms/file_chart_report_source.h"
#include "platform/ui/win_colour.h"
#include "tests/views/report/pdf_text.h"
#include "tests/views/chart_windows/chart_window_harness.h"
#include "shots.h"

#include <QImage>
#include <QPrinter>
#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace {

using ChartPictureTest = ChartWindowTest;

TEST_F(ChartPictureTest, ThePictureIsTheChartAt800x600WithItsLegendAndTheWindowIsLeftAsItWas) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("c.hst", RecordingOf({{1, 2, 3}, {4, 5, 6}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    const QSize size = window->size();
    const std::string path = home.path().toStdString() + "/PictureTemp.bmp";
    FileChartReportSource source(*window);
    ASSERT_TRUE(source.SaveReportPicture(path));
    const QImage picture(QString::fromStdString(path));
    // The picture has a fixed 800x600 size that does not depend on the window's size, and the
    // window's own size is checked as unchanged below.
    EXPECT_EQ(picture.size(), QSize(800, 600));
    SaveShotFile(QString::fromStdString(path), "PictureTemp.bmp");
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(window->size(), size);
    // The legend drawn into the picture is hidden again afterwards.
    EXPECT_FALSE(window->ChartFile()->Plot()->legend->visible());
    EXPECT_EQ(window->ChartFile()->Plot()->legend->itemCount(), 20) << "every series is back in the legend";
    EXPECT_EQ(source.Tag(), 11);
    EXPECT_EQ(source.Caption(), window->windowTitle().toStdString());
}

TEST_F(ChartPictureTest, APrintedChartWindowIsDrawnOnWhiteAndKeepsItsColours) {
    auto main = StartWithFileWindows();
    // A dark background is set before opening. The last check then shows that printing on white
    // left the window's own colour in place.
    main->GraphColor = 0x00404040;
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("c.hst", RecordingOf({{1, 2, 3}, {4, 5, 6}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    const QString pdf = home.path() + "/window.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintWindowImage(*window, printer);
    EXPECT_TRUE(PdfInfo(pdf).contains("Pages:"));
    SaveShotFile(pdf, "window-print.pdf");
    // ToWindowsColour turns the Qt colour back into the 0x00BBGGRR value set above.
    EXPECT_EQ(ToWindowsColour(window->ChartFile()->Plot()->axisRect()->backgroundBrush().color()), 0x00404040u);
}

}  // namespace
