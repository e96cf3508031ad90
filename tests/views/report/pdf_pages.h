#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The pages of a PDF file drawn at `dpi` dots per inch (pdftoppm); none when the tool fails.
std::vector<QImage> PdfPages(const QString& path, int dpi);
