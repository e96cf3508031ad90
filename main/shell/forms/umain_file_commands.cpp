// The main window's file and table commands: each forwards to the unit of its family.

#include "main/shell/forms/export_commands.h"
#include "main/shell/forms/monitor_file_forms.h"
#include "main/shell/forms/save_commands.h"
#include "main/shell/forms/table_commands.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/ulist.h"
#include "platform/ui/handler_guard.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

// Tables(), Saves() and MonitorFiles() each build their unit on the first call and return that
// same object on every later call. Callers may reach them in any order, before or after
// ConnectFileCommands.
TableCommands& TFormMain::Tables() {
    if (!tables_)
        tables_ = std::make_unique<TableCommands>(*this);
    return *tables_;
}

SaveCommands& TFormMain::Saves() {
    if (!saves_)
        saves_ = std::make_unique<SaveCommands>(*this);
    return *saves_;
}

MonitorFileForms& TFormMain::MonitorFiles() {
    if (!monitorFiles_)
        monitorFiles_ = std::make_unique<MonitorFileForms>(*this);
    return *monitorFiles_;
}

bool TFormMain::SaveMonitorFile(const std::string& path) { return MonitorFiles().Save(path); }
std::string TFormMain::GetField(std::string_view line, int index) { return MonitorFile::GetField(line, index); }

void TFormMain::ItemSaveClick() { Saves().ItemSaveClick(); }
void TFormMain::ItemSaveAsClick() { Saves().ItemSaveAsClick(); }
// Unlike the table and save units, exports_ is made only in ConnectFileCommands. Export, export
// selection and import therefore need ConnectFileCommands to have run first; until then exports_
// is null.
void TFormMain::ItemExportClick() { exports_->ItemExportClick(); }
void TFormMain::ItemExpSelClick() { exports_->ItemExpSelClick(); }
void TFormMain::ExpXLSClick() { Tables().ExpXLSClick(); }
void TFormMain::ItemImportClick() { exports_->ItemImportClick(); }
void TFormMain::ItemListClick() { Tables().ItemListClick(); }
void TFormMain::ItemGraphicClick() { Tables().ItemGraphicClick(); }

// Wires the file and table commands to the actions by their object names. The menus and the export
// popup must already be built, or findChild finds nothing to connect.
void TFormMain::ConnectFileCommands() {
    exports_ = std::make_unique<ExportCommands>(*this);
    Tables();
    Saves();
    // The popup entries ExpAll, ExpSel and ExpXLS share the handlers of their File menu
    // counterparts, so the popup and the menu always run the same command.
    const std::pair<const char*, void (TFormMain::*)()> commands[] = {
        {"ItemSave", &TFormMain::ItemSaveClick},       {"ItemSaveAs", &TFormMain::ItemSaveAsClick},
        {"ItemExport", &TFormMain::ItemExportClick},   {"ExpAll", &TFormMain::ItemExportClick},
        {"ItemExpSel", &TFormMain::ItemExpSelClick},   {"ExpSel", &TFormMain::ItemExpSelClick},
        {"ItemExpXLS", &TFormMain::ExpXLSClick},       {"ExpXLS", &TFormMain::ExpXLSClick},
        {"ItemImport", &TFormMain::ItemImportClick},   {"ItemList", &TFormMain::ItemListClick},
        {"ItemGraphic", &TFormMain::ItemGraphicClick},
    };
    // A name with no matching action is skipped silently, so a missing item leaves its command
    // unconnected.
    for (const auto& [name, command] : commands)
        if (QAction* item = findChild<QAction*>(name))
            connect(item, &QAction::triggered, this, [this, command] { guarded([this, command] { (this->*command)(); }); });
    // A table window builds its sheets whenever it is activated.
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* frame) {
        // frame is null when the MDI area loses its last active child. Only a TFormList child is
        // handled; any other widget is ignored.
        if (auto* table = frame ? dynamic_cast<TFormList*>(frame->widget()) : nullptr)
            guarded([table] { table->FormActivate(); });
    });
}
