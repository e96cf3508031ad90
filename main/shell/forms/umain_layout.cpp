// The main window's menus, tool bar and status bar.

#include "main/shell/forms/umain.h"

#include "main/shell/forms/uabout.h"
#include "main/shell/forms/window_menu.h"
#include "platform/ui/handler_guard.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Object names of the sixteen pen items of Edit > Pens, by pen index 0..15. Lookups by name must
// use them exactly as written here; the same items are also kept in PenMenuItems at the same
// index.
const char* const kPenItemNames[16] = {"Pena11",  "Pena21",  "Pena31",  "Pena41",  "Pena51",  "Pena61",
                                       "Pena71",  "pena81",  "Pena91",  "Pena101", "Pena111", "Pena121",
                                       "Pena131", "Pena141", "Pena151", "Pena161"};

// The captions in this file are UTF-8 source text; fromUtf8 keeps their accented letters intact.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The action is owned by the main window and named so that findChild can locate it later.
// ConnectFileCommands and ConnectToolButtonsToMenu find items this way. It is appended at the end
// of menu.
QAction* TFormMain::MenuItem(QMenu* menu, const char* name, const QString& caption, bool enabled) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setEnabled(enabled);
    menu->addAction(action);
    return action;
}

// Only Open, Exit, Merge, Join, Device Configure and About are connected here. The file and table
// items get their handlers by name in ConnectFileCommands, and the tool buttons forward to items
// by name. Most file items start disabled.
void TFormMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto addMenu = [&](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(T(caption));
        menu->setObjectName(name);
        return menu;
    };

    QMenu* file = addMenu("Arquivo1", "&Arquivo");
    connect(MenuItem(file, "ItemOpen", T("&Abrir")), &QAction::triggered, this, [this] { guarded([this] { ItemOpenClick(); }); });
    MenuItem(file, "ItemSave", T("&Salvar"), false);
    MenuItem(file, "ItemSaveAs", T("Salvar &Como"), false);
    MenuItem(file, "Fechar1", T("&Fechar"), false);
    MenuItem(file, "FecharTodos1", T("Fechar &Todos"), false);
    file->addSeparator();
    // Import is created both hidden and disabled; its tool button and handler still exist.
    MenuItem(file, "ItemImport", T("I&mportar"), false)->setVisible(false);
    MenuItem(file, "ItemExport", T("&Exportar gráfico"), false);
    MenuItem(file, "ItemExpSel", T("Exportar seleção do &gráfico"), false);
    MenuItem(file, "ItemExpXLS", T("Exportar para &XLS"), false);
    MenuItem(file, "Relatrios1", T("&Gerar Relatório"), false);
    file->addSeparator();
    MenuItem(file, "ItemConfigPrinter", T("Configurar Im&pressora"));
    MenuItem(file, "ItemPrint", T("&Imprimir"), false);
    file->addSeparator();
    // Exit goes through QWidget::close, so it passes closeEvent just like closing the window from
    // its title bar.
    connect(MenuItem(file, "ItemExit", T("Sai&r")), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = addMenu("Editar1", "&Editar");
    MenuItem(edit, "ItemCopy", T("&Copiar"));
    edit->addSeparator();
    MenuItem(edit, "MonitorMenu", T("&Monitoração"), false);
    QMenu* pens = edit->addMenu(T("&Penas"));
    pens->setObjectName("PenasMenuItem");
    // The submenu and its menu-bar action carry separate object names, so either can be found by
    // name.
    pens->menuAction()->setObjectName("PenasMenuItemAction");
    pens->setEnabled(false);
    // Each pen item stores its index as its data and starts hidden and disabled. Captions run from
    // "Pena 1" for k = 0 to "Pena 16" for k = 15.
    for (int k = 0; k < 16; ++k) {
        QAction* pen = MenuItem(pens, kPenItemNames[k], T("Pena %1").arg(k + 1), false);
        pen->setData(k);
        pen->setVisible(false);
        PenMenuItems[static_cast<std::size_t>(k)] = pen;
    }

    QMenu* view = addMenu("Visualizar1", "&Visualizar");
    MenuItem(view, "ItemGraphic", T("&Gráfico"));
    MenuItem(view, "ItemList", T("&Leituras"));
    view->addSeparator();
    connect(MenuItem(view, "ItemMergeGraphic", T("&Sobrepor Gráficos")), &QAction::triggered, this,
            [this] { guarded([this] { ItemMergeGraphicClick(); }); });
    connect(MenuItem(view, "ItemJoinGraphic", T("&Juntar Gráficos")), &QAction::triggered, this,
            [this] { guarded([this] { ItemJoinGraphicClick(); }); });
    view->addSeparator();
    MenuItem(view, "ItemZoomRange", T("&Faixa de Zoom"));
    MenuItem(view, "ItemZoomIn", T("Zoom &In"));
    MenuItem(view, "ItemZoomOut", T("Zoom &Out"));
    MenuItem(view, "Item100percent", T("100 &%"));

    QMenu* device = addMenu("Dispositivo1", "&Dispositivo");
    connect(MenuItem(device, "ItemDeviceConfigure", T("Con&figurar")), &QAction::triggered, this,
            [this] { guarded([this] { ItemDeviceConfigureClick(); }); });
    MenuItem(device, "ItemDeviceUpload", T("&Coletar"));
    MenuItem(device, "ItemDeviceMonitor", T("&Monitorar"));
    MenuItem(device, "DumpOpc", T("&Dump"));

    QMenu* settings = addMenu("ItemConfiguracoes", "&Configurações");
    MenuItem(settings, "ItemConfiguradores", T("&Configuradores"));
    MenuItem(settings, "ItemPreferencias", T("&Preferências"));

    // windowMenu_ is kept because RebuildWindowMenu appends and removes the window list entries on
    // it every time it opens.
    windowMenu_ = addMenu("Janela1", "&Janela");
    MenuItem(windowMenu_, "ItemCascade", T("&Cascata"));
    MenuItem(windowMenu_, "ItemArrangeIcons", T("Organ&izar Ícones"));
    MenuItem(windowMenu_, "ItemVerticalTile", T("Organizar &Verticalmente"));
    MenuItem(windowMenu_, "ItemHorizontalTile", T("Organizar &Horizontalmente"));
    windowMenu_->addSeparator();
    MenuItem(windowMenu_, "ItemRestoreAll", T("&Restaurar Todas as Janelas"));
    MenuItem(windowMenu_, "ItemMinimizeAll", T("&Minimizar Todas as Janelas"));
    windowMenu_->addSeparator();
    MenuItem(windowMenu_, "ItemCloseAll", T("&Fechar Todas as Janelas"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &TFormMain::RebuildWindowMenu);
    // WindowMenu gets a callable instead of a list, so it can ask for the children in their
    // current order, with the active child first.
    WindowMenu::Connect(*this, *mdi_, [this] { return ChildrenInIndexOrder(); });

    QMenu* help = addMenu("Ajuda1", "Aj&uda");
    MenuItem(help, "ItemContents", T("&Conteúdo"));
    MenuItem(help, "GuiaRpido1", T("Guia Rápido"));
    // FormAbout is a global; when it is null the About command does nothing.
    connect(MenuItem(help, "ItemAbout", T("&Sobre")), &QAction::triggered, this, [] {
        guarded([] {
            if (FormAbout)
                FormAbout->exec();
        });
    });

    // The export popup is attached to the export tool button in BuildToolBar, so BuildMenus must
    // run before BuildToolBar. Otherwise setMenu would receive null.
    popExport_ = new QMenu(this);
    popExport_->setObjectName("popExport");
    MenuItem(popExport_, "ExpAll", T("&Exportar gráfico"));
    MenuItem(popExport_, "ExpSel", T("Exportar &seleção do gráfico"));
    MenuItem(popExport_, "ExpXLS", T("Exportar gráfico para &XLS"));
}

// standardIcon is a QStyle::StandardPixmap passed as an int; a negative value gives no icon.
// panel1_ must already exist, so this is only usable inside BuildToolBar after addToolBar.
QAction* TFormMain::ToolButton(const char* name, const QString& hint, int standardIcon, bool enabled) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setText(hint);
    if (standardIcon >= 0)
        action->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)));
    action->setEnabled(enabled);
    panel1_->addAction(action);
    return action;
}

void TFormMain::BuildToolBar() {
    panel1_ = addToolBar(T("Panel1"));
    panel1_->setObjectName("Panel1");
    panel1_->setMovable(false);
    panel1_->setFloatable(false);
    panel1_->setIconSize(QSize(16, 16));
    panel1_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The counter names the separators in order of addition, SpeedButton1 to SpeedButton8 for the
    // eight dividers below.
    int divider = 0;
    auto addDivider = [&] { panel1_->addSeparator()->setObjectName(QString("SpeedButton%1").arg(++divider)); };

    ToolButton("SpeedButtonOpen", T("Abrir Arquivo"), QStyle::SP_DialogOpenButton);
    ToolButton("SpeedButtonSave", T("Salvar Arquivo"), QStyle::SP_DialogSaveButton, false);
    addDivider();
    QAction* exportButton = ToolButton("SpeedButtonExport", T("Exportar"), QStyle::SP_ArrowRight, false);
    exportButton->setMenu(popExport_);
    // widgetForAction returns the QToolButton the tool bar made for the action. InstantPopup opens
    // the export menu on a press of the button itself, not only from a side arrow.
    if (auto* button = qobject_cast<QToolButton*>(panel1_->widgetForAction(exportButton)))
        button->setPopupMode(QToolButton::InstantPopup);
    ToolButton("SpeedButtonImport", T("Importar"), QStyle::SP_ArrowLeft, false);
    addDivider();
    ToolButton("SpeedButtonPrint", T("Imprimir"), QStyle::SP_FileDialogDetailedView, false);
    ToolButton("SpeedButtonCopy", T("Copiar"), QStyle::SP_FileDialogContentsView);
    addDivider();
    ToolButton("SpeedButtonGraphic", T("Visualizar Gráfico"), QStyle::SP_FileDialogInfoView);
    ToolButton("SpeedButtonList", T("Visualizar Dados"), QStyle::SP_FileDialogListView);
    addDivider();
    ToolButton("SpeedButtonMerge", T("Sobrepor Gráficos"), QStyle::SP_TitleBarNormalButton);
    ToolButton("SpeedButtonJoin", T("Juntar Gráficos"), QStyle::SP_ArrowForward);
    addDivider();
    ToolButton("SpeedButtonZoomRange", T("Faixa de Zoom"), QStyle::SP_FileDialogNewFolder);
    ToolButton("SpeedButtonZoomIn", T("Zoom +"), QStyle::SP_ArrowUp);
    ToolButton("SpeedButtonZoomOut", T("Zoom -"), QStyle::SP_ArrowDown);
    ToolButton("SpeedButton100percent", T("100%"), QStyle::SP_BrowserReload);
    addDivider();
    ToolButton("SpeedButtonCfg", T("Executa os Configuradores de Dispositivo"), QStyle::SP_ComputerIcon);
    ToolButton("SpeedButtonDeviceConfigure", T("Configurar Dispositivos da Rede"), QStyle::SP_DriveNetIcon);
    ToolButton("SpeedButtonDeviceUpload", T("Coletar Aquisições"), QStyle::SP_DriveHDIcon);
    ToolButton("SpeedButtonDeviceMonitor", T("Monitorar"), QStyle::SP_DesktopIcon);
    addDivider();
    ToolButton("SpeedButtonHelp", T("Ajuda"), QStyle::SP_MessageBoxQuestion);
    addDivider();
    // The forwarding is connected before play and stop are created; those two are not in the table
    // and get their own handlers below.
    ConnectToolButtonsToMenu();
    // Play and stop start hidden and disabled; other code has to show and enable them.
    QAction* play = ToolButton("SButtonPlayComm", QString(), QStyle::SP_MediaPlay, false);
    QAction* stop = ToolButton("SButtonStopComm", QString(), QStyle::SP_MediaStop, false);
    play->setVisible(false);
    stop->setVisible(false);
    connect(play, &QAction::triggered, this, [this] { guarded([this] { SButtonPlayCommClick(); }); });
    connect(stop, &QAction::triggered, this, [this] { guarded([this] { SButtonStopCommClick(); }); });
}

void TFormMain::ConnectToolButtonsToMenu() {
    // Each tool button runs the command of its menu item.
    static const std::pair<const char*, const char*> kButtonItem[] = {
        {"SpeedButtonOpen", "ItemOpen"},
        {"SpeedButtonSave", "ItemSave"},
        {"SpeedButtonImport", "ItemImport"},
        {"SpeedButtonPrint", "ItemPrint"},
        {"SpeedButtonCopy", "ItemCopy"},
        {"SpeedButtonGraphic", "ItemGraphic"},
        {"SpeedButtonList", "ItemList"},
        {"SpeedButtonMerge", "ItemMergeGraphic"},
        {"SpeedButtonJoin", "ItemJoinGraphic"},
        {"SpeedButtonZoomRange", "ItemZoomRange"},
        {"SpeedButtonZoomIn", "ItemZoomIn"},
        {"SpeedButtonZoomOut", "ItemZoomOut"},
        {"SpeedButton100percent", "Item100percent"},
        {"SpeedButtonCfg", "ItemConfiguradores"},
        {"SpeedButtonDeviceConfigure", "ItemDeviceConfigure"},
        {"SpeedButtonDeviceUpload", "ItemDeviceUpload"},
        {"SpeedButtonDeviceMonitor", "ItemDeviceMonitor"},
        {"SpeedButtonHelp", "ItemContents"},
    };
    // Each button press triggers its menu item, so the button and the item share one handler. Both
    // actions must already exist by these names; the menus are therefore built before the tool
    // bar.
    for (const auto& [button, item] : kButtonItem)
        connect(findChild<QAction*>(button), &QAction::triggered, findChild<QAction*>(item), &QAction::trigger);
}

void TFormMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    statusLabel_ = new QLabel(bar);
    statusLabel_->setObjectName("StatusText");
    // The status text is drawn in red, and stretch factor 1 lets it take the free width of the
    // bar.
    statusLabel_->setStyleSheet("color: red;");
    bar->addWidget(statusLabel_, 1);
}

void TFormMain::RebuildWindowMenu() {
    // The window list (a separator and one entry per child) is rebuilt each time the menu opens.
    const QList<QAction*> actions = windowMenu_->actions();
    // Only the entries added by an earlier rebuild carry the windowListEntry property; the fixed
    // commands above them are kept. Removed entries are freed with deleteLater.
    for (QAction* action : actions)
        if (action->property("windowListEntry").toBool()) {
            windowMenu_->removeAction(action);
            action->deleteLater();
        }
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    // With no children there is neither a separator nor any entries.
    if (windows.isEmpty())
        return;
    QAction* separator = windowMenu_->addSeparator();
    separator->setProperty("windowListEntry", true);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        // Entries are numbered from 1 in subWindowList order, with the number as the mnemonic. For
        // example, the second window, titled "A", becomes "&2 A".
        QAction* entry = windowMenu_->addAction(QString("&%1 %2").arg(++number).arg(window->windowTitle()));
        entry->setProperty("windowListEntry", true);
        entry->setCheckable(true);
        // The check mark shows which entry is the active child at the moment the menu opens.
        entry->setChecked(window == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, mdi_, [this, window] { mdi_->setActiveSubWindow(window); });
    }
}

