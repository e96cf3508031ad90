/*
 * Test doubles for the report. FakeSource stands for a chart window: its times are fixed, and it
 * writes its picture as a solid-colour BMP while counting each request. FakeTable stands for a
 * table window whose sheets, memo, cells and selection are public fields that a test sets
 * directly, and it counts copy requests. Neither double keeps any state beyond its fields.
 */
#pragma once

#include "main/views/report_inputs.h"
#include "main/views/table_access.h"

#include <QColor>
#include <QImage>

#include <map>

// A chart window as the report sees it: its picture is a plain 800 x 600 colour.
class FakeSource : public ReportSourceWindow {
public:
    FakeSource(std::string caption, int tag, QColor colour = Qt::green) : caption_(std::move(caption)), tag_(tag), colour_(colour) {}
    std::string Caption() const override { return caption_; }
    int Tag() const override { return tag_; }
    TDateTime BaseInterval() const override { return 5.0 / 86400.0; }
    TDateTime FirstAcquisition() const override { return 45323.5; }
    TDateTime LastAcquisition() const override { return 45324.25; }
    // Every request is counted, including one that fails because drawsPicture is false. A test can
    // therefore see that the picture was asked for without a file being written. Otherwise the
    // result is whether the image could be saved as BMP at path.
    bool SaveReportPicture(const std::string& path) override {
        ++pictures;
        if (!drawsPicture)
            return false;
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(colour_);
        return image.save(QString::fromLocal8Bit(path.c_str()), "BMP");
    }
    bool drawsPicture = true;
    int pictures = 0;

private:
    std::string caption_;
    int tag_;
    QColor colour_;
};

// A table window's sheets by caption; the rest of the table is not needed by the report.
class FakeTable : public TableWindowAccess {
public:
    std::string SourceCaption() const override { return source; }
    // A caption with no entry in sheets answers nullopt, not an empty sheet.
    std::optional<ReportSheet> SheetOf(const std::string& caption) const override {
        const auto found = sheets.find(caption);
        return found == sheets.end() ? std::nullopt : std::optional<ReportSheet>(found->second);
    }
    bool MemoHasFocus() const override { return memoFocus; }
    std::vector<std::string> MemoLines() const override { return memo; }
    // Rows are the outer vector and the column count is the first row's length, so every row of
    // cells is expected to be as long as the first.
    int MaxRow() const override { return static_cast<int>(cells.size()); }
    int MaxCol() const override { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    int MinCol() const override { return minCol; }
    // Row and column are 1-based. at() throws std::out_of_range for a cell outside cells.
    std::string CellText(int row, int col) const override {
        return cells.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(col - 1));
    }
    std::string SelectionText() const override { return selection; }
    void CopySelection() override { ++copies; }

    std::string source;
    std::map<std::string, ReportSheet> sheets;
    bool memoFocus = false;
    std::vector<std::string> memo;
    std::vector<std::vector<std::string>> cells;
    int minCol = 1;
    std::string selection = "A1";
    int copies = 0;
};
