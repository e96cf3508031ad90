#pragma once

#include "main/views/forms/table_window_host.h"

#include <memory>
#include <string>

class FileChartWindow;
class TFormFiltro;
class TFormList;
class TFormMain;

// The main window's commands around the table windows: Table (Leituras), Graphic and the XLS
// export; and what the table windows and the chart windows need of the main window between them.
// Holds the fixed date-filter dialog.
class TableCommands : public TableWindowHost {
public:
    explicit TableCommands(TFormMain& main);
    ~TableCommands() override;

    void ItemListClick();
    void ItemGraphicClick();
    void ExpXLSClick();
    // File > Open and the collected files, before they open a file: with a chart window of a stored
    // recording open and a table window active, the first chart window (in index order) comes
    // forward as Graphic brings one.
    void BringFirstFileWindowForward();

    // A chart window was activated: the table window of its generation describes it. A chart
    // window closes: its sheet goes (the oldest generation's table is then minimised).
    void ChartWindowActivated(FileChartWindow& window);
    void ChartWindowClosing(FileChartWindow& window);

    // The date filter the table windows ask (the dialog; tests put a fake in its place).
    void SetFilter(DateFilter* filter);
    TFormFiltro& FormFiltro() const { return *formFiltro_; }
    TFormList* ListWindow() const;
    TFormList* ListOldWindow() const;

    // TableWindowHost
    std::vector<QWidget*> ChildWindows() const override;
    SheetRowStore& Amostras() override;
    bool MostraAlarmes() const override;
    DateFilter& Filter() override;
    void TableWindowClosed(TFormList& window) override;

private:
    // "PictureTemp.bmp": the chart at 800 x 600 with its legend, for the report. False (the user
    // was told) when it cannot be written.
    bool SaveChartPicture(FileChartWindow& window);
    void ShowTable(TFormList& table, const std::string& caption);
    // The chart window's frame in the state "[Grafico] Maximized" asks for (without one, restored
    // when minimised), shown and active.
    void BringForward(FileChartWindow& chart);

    TFormMain& main_;
    std::unique_ptr<TFormFiltro> formFiltro_;
    DateFilter* filter_;
};
