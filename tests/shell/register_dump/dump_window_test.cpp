/*
 * Covers the dump window and the services behind it. TfrmDump fills its combo with "Non" and the
 * device labels, shows the chosen label's model, and refuses "Non" with a message.
 * DialogDumpServices reads labels and models from the configure dialog's device table, pauses and
 * restores a PassHandOver, and opens the serial link that the dialog describes, here reaching
 * devsim through a pseudo-terminal. LoggerTools wires two main-window menu actions to the
 * configurator launcher and the dump window, and points the classic collect environment at the
 * main form.
 */
#include "dump_fixture.h"
#include "devsim_process.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/shell/forms/dump_services.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "main/device/cancel_flag.h"
#include "main/history/classic_collect.h"
#include <QAction>
#include "main/shell/forms/udump.h"
#include "main/monitor/pass_hand_over.h"
#include "platform/port_catalog.h"
#include "temp_home.h"
#include "scripted_ui_scope.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TfrmDump, ShowsTheDevicesTheirModelAndRefusesNon) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    TfrmDump form(services);
    form.show();
    // "Non" comes first, followed by the non-empty labels, so the empty label gives three items
    // rather than four.
    ASSERT_EQ(form.ComboDevName->count(), 3);
    EXPECT_EQ(form.ComboDevName->itemText(0), "Non");
    EXPECT_EQ(form.ComboDevName->itemText(1), "Logger");
    // With "Non" selected at the start, PanelDev stays empty until a device is chosen.
    EXPECT_TRUE(form.PanelDev->text().isEmpty());
    form.ComboDevName->setCurrentIndex(1);
    EXPECT_EQ(form.PanelDev->text(), "Vireon");
    form.ComboDevName->setCurrentIndex(2);
    // Index 2 is Forno, whose model is "", so the panel is cleared again.
    EXPECT_EQ(form.PanelDev->text(), "");

    form.ComboDevName->setCurrentIndex(0);
    // Pressing BitBtn1 on "Non" gives exactly one "Dump Error", and the form remains the global
    // _frmDump afterwards.
    form.BitBtn1->click();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Dump Error"});
    EXPECT_EQ(_frmDump, &form);
}

TEST(DialogDumpServices, DeviceTableConnectionAndHandOverOfTheCommunicationDialogs) {
    TempHome home;
    ScriptedUiScope ui;
    DevsimProcess sim;
    ASSERT_TRUE(sim.running()) << sim.error();
    // Port 14 is mapped to the simulator's pty, so the port lister's "COM14" reaches devsim.
    ASSERT_TRUE(PortCatalog().assign(14, sim.ptyPath()));
    QWidget owner;
    CommDialogs dialogs(&owner, {"Vireon", "w571"});
    TFormConfigure& configure = *dialogs.FormConfigure;
    configure.SetPortLister([] { return std::vector<std::string>{"COM14"}; });
    DeviceTable table;
    // Each row holds address, model and label; the items list the labels in row order after "Non",
    // so Forno comes before Logger.
    table[0] = {"3", "w571", "Forno"};
    table[4] = {"9", "Vireon", "Logger"};
    configure.SetTable(table);
    // Ethernet off, the serial views shown and 57600 baud make EnsureLinkOpen open a serial link
    // on port 14.
    configure.EthernetSelected = 0;
    configure.ShowSerialViews();
    configure.SelectBaud("57600");
    configure.UpdateDeviceList();

    PassHandOver acquisition;
    DialogDumpServices services(dialogs, acquisition);
    EXPECT_EQ(DumpDeviceItems(services), (std::vector<std::string>{"Non", "Forno", "Logger"}));
    EXPECT_EQ(services.ModelOfLabel("Logger"), "Vireon");
    EXPECT_EQ(services.ModelOfLabel("Nobody"), "");

    // PauseAcquisition clears the hand-over's active flag, and RestoreAcquisition sets it again.
    acquisition.SetActive(true);
    services.PauseAcquisition();
    EXPECT_FALSE(acquisition.GetActive());
    ASSERT_TRUE(services.EnsureLinkOpen());
    EXPECT_EQ(g_LinkKind, LinkSerial);
    EXPECT_EQ(g_DrvPar.Port, 14);
    EXPECT_TRUE(services.EnsureLinkOpen());  // an open link is used as it is
    services.RestoreAcquisition();
    EXPECT_TRUE(acquisition.GetActive());
    // Closes the link and empties the global device list so that neither outlives this test.
    CloseSerialLink();
    DeleteAllDevices();
}

TEST(LoggerTools, MenuItemsOpenTheLauncherAndTheDumpWindow) {
    TempHome home;
    ScriptedUiScope ui;
    TFormMain main;
    QWidget owner;
    CommDialogs dialogs(&owner, {"Vireon"});
    TFormProgress progress(g_CancelFlag);
    NoLinkServices link;
    LoggerTools tools(main, link, dialogs, progress);
    main.findChild<QAction*>("ItemConfiguradores")->trigger();
    EXPECT_TRUE(tools.FormCfg()->isVisible());
    QAction* dump = main.findChild<QAction*>("DumpOpc");
    // QAction::trigger does nothing on a disabled action, so the test enables it first.
    dump->setEnabled(true);  // as with the debug setting on
    dump->trigger();
    EXPECT_TRUE(tools.FrmDump()->isVisible());
    EXPECT_EQ(tools.FrmDump()->ComboDevName->itemText(0), "Non");
    // LoggerTools points the classic collect environment at the main form's CollectCount and gives
    // it the caption "Coleta".
    EXPECT_EQ(ClassicCollectEnvironment().CollectCount, &main.CollectCount);
    EXPECT_EQ(ClassicCollectEnvironment().Texts.Caption, "Coleta");
    // Both windows are closed before main and tools are destroyed.
    tools.FormCfg()->close();
    tools.FrmDump()->close();
}
