#pragma once

#include <QString>

// What the poppler tools read from a PDF file: its text (pdftotext -layout) and its information
// (pdfinfo). Empty when the tool fails.
QString PdfText(const QString& path);
QString PdfInfo(const QString& path);
// Occurrences of a text in another.
int CountOf(const QString& text, const QString& part);
