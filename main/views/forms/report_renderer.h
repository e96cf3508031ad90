#pragma once

#include "main/views/report_layout.h"

#include <QString>

#include <string>

class QPainter;
class QPrinter;
class QWidget;

// Draws the pages of the data report (laid out by LayOutReport) on a printer, a PDF file or the
// preview, in Liberation Mono.

// Draws one page on a device whose (0, 0) is the paper's corner, with sx, sy device units per mm.
void PaintReportPage(QPainter& painter, const ReportPage& page, double sx, double sy);

// Whether a picture file (the logo, the chart picture) can be loaded for drawing.
bool ReportPictureLoadable(const std::string& path);

// Writes the report as a PDF file through a temporary file that replaces it only when whole (see
// OutputFile); false with the reason in `error` (UTF-8) when it cannot be written, the old file
// then as it was.
bool WriteReportPdf(const ReportDocument& document, const QString& path, const QString& title, std::string& error);

// Prints the report on a printer (any page size: each page is scaled onto it).
void PrintReport(const ReportDocument& document, QPrinter& printer);

// The preview: zoom, page set-up, navigation, printing, and export as PDF through a save dialog.
void PreviewReport(const ReportDocument& document, const QString& title, QWidget* parent);
