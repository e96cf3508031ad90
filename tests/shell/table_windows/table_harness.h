#pragma once

#include "main/shell/forms/table_commands.h"
#include "main/views/forms/ulist.h"
#include "tests/views/chart_windows/chart_window_harness.h"
#include "tests/views/table_logic/table_fixtures.h"

#include <QString>

// A started main window with real chart and table windows whose date filter is a fake.
class TableHarness : public ChartWindowTest {
protected:
    std::unique_ptr<TFormMain> StartWithFilter() {
        auto main = StartWithFileWindows();
        main->Tables().SetFilter(&filter);
        return main;
    }
    // Opens a recording of `samples` one-second samples on `channels` channels as a file window.
    FileChartWindow* Open(TFormMain& main, const std::string& name, HistoryGeneration generation, int channels = 2,
                          int samples = 10) {
        return OpenThroughMenu(main, WriteFile(name, table_fixtures::Recording(channels, samples), generation));
    }

    // Leituras from the menu; the table window of the newer generations it left open, or null.
    static TFormList* ShowTable(TFormMain& main) {
        Trigger(main, "ItemList");
        return dynamic_cast<TFormList*>(main.FormListWindow);
    }

    // The report command on the active table window, "Gerar Relatório" pressed: the text of the
    // PDF it made (pdftotext), empty when it made none.
    QString ReportText(TFormMain& main);

    table_fixtures::FakeFilter filter;
};
