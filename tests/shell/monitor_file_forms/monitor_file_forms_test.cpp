// The monitoring configuration file through the main window: live windows polling devsim saved,
// closed and loaded back with the same pens, alarms, constants, titles and recorders; missing and
// empty files; a file that cannot be written; Save and Save As on a live chart.

#include "monitor_file_forms_fixture.h"

namespace monitor_file_forms {

TEST_F(MonitorFileForms_, ThreeWindowsSavedClosedAndLoadedBackAcquiring) {
    // Other children between the live windows get no section.
    auto otherChild = [&] { main->mdiArea()->addSubWindow(new QLabel("arquivo"))->show(); };
    TFormGraph* first = Configure("Linha 1", {{0, "D1"}, {1, "D2"}}, true, QString());
    otherChild();
    TFormGraph* second = Configure("Linha 2", {{2, "D1"}, {5, "D2"}}, false, QString());
    otherChild();
    Configure("Forno", {{0, "D2"}, {3, "D1"}}, false, folder.filePath("forno.hst"));
    {
        DeviceListLock lock;
        PEN_CONF& pen = second->State().PenConf[2];
        pen.AlarmLow = true;
        pen.Low = -5.5f;
        pen.AlarmHigh = true;
        pen.High = 80.25f;
        pen.Acknowledge = true;
        second->State().Sound[2] = true;
    }
    second->Chart1()->SetSeriesPen(5, 0x00FF00, 3, true);
    first->Chart1()->SetSeriesPen(TFormGraph::kConst1Series, 0x123456, 2, false);
    ASSERT_TRUE(AllAcquiring());

    const auto before = Gathered(*main);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(before.at("Linha 2").Pens[2]->AlarmHigh);
    ASSERT_TRUE(before.at("Forno").History.has_value());
    const std::string path = folder.filePath("Plotmira setup.mon").toStdString();
    {
        QFile earlier(QString::fromStdString(path));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("[Notes]\r\nkeep=yes\r\n[Graph 9]\r\nTitleGraph=old\r\n[Graph 2]\r\nTitleGraph=gone\r\n");
    }
    ASSERT_TRUE(main->SaveMonitorFile(path));

    IniFile ini(path, IniFile::Mode::Buffered);
    EXPECT_EQ(ini.ReadString("Notes", "keep", ""), "yes");
    EXPECT_EQ(ini.ReadString("Graph 9", "TitleGraph", ""), "old");
    EXPECT_NE(ini.ReadString("Graph 2", "TitleGraph", ""), "gone");
    EXPECT_EQ(ini.ReadString("Comm Config", "Dev_2", ""), "2|wmoq|D2");
    EXPECT_TRUE(ini.SectionExists("Graph 3"));
    EXPECT_FALSE(ini.SectionExists("Graph 4"));
    // A pen without a unit keeps its place in the line.
    EXPECT_EQ(MonitorFile::GetField(ini.ReadString("Graph 3", "Pen2", ""), 3), " ");

    CloseAll();
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    ASSERT_TRUE(AllAcquiring());
    ExpectSame(before, Gathered(*main));
    for (TFormGraph* window : LiveWindows(*main)) {
        if (window->State().Title == "Linha 2") {
            EXPECT_TRUE(window->btnRecognizeAlarm()->isVisibleTo(window));
        }
    }
    EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts()[0].toStdString();
}

// Something other than user input (here a timer) closes the window the load is filling: the load
// goes on without filling or applying it.
TEST_F(MonitorFileForms_, AWindowClosedWhileItIsFilledIsNotApplied) {
    const QString recording = folder.filePath("fechada.hst");
    Configure("Forno", {{0, "D1"}}, false, recording);
    const std::string path = folder.filePath("fechada.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    ASSERT_TRUE(QFile::remove(recording));

    main->MonitorFiles().Pause = std::chrono::milliseconds(20);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (TFormGraph* window : LiveWindows(*main)) {
            window->SetCloseConfirmed(true);
            window->parentWidget()->close();
            closer.stop();
        }
    });
    closer.start(1);
    // Run from the event loop as a command is, so a closed window's deletion waits for the load.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        EXPECT_TRUE(main->MonitorFiles().Load(path));
        loop.quit();
    });
    loop.exec();
    closer.stop();
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_FALSE(QFile::exists(recording)) << "no Apply made a recorder for the closed window";
    DeviceListLock lock;
    EXPECT_EQ(FindDeviceByName("D1")->UseCount, 0);
}

// The create-new-file state a section keeps is the one the last Apply used, not the box as the user
// may have left it since without applying.
TEST_F(MonitorFileForms_, TheCreateNewFileStateIsTheOneOfTheLastApply) {
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied);
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
        auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
        TFormConfMonitor& dialog = Dialog();
        dialog.Row(0).DevName->setCurrentIndex(dialog.Row(0).DevName->findText("D1"));
        dialog.CheckHistory->setChecked(true);
        dialog.CheckHistoryClick();
        dialog.CheckBoxNovoHist->setChecked(applied);
        dialog.EditHistFileName->setText(folder.filePath(applied ? "novo.hst" : "continuado.hst"));
        dialog.ButtonApply->click();
        ASSERT_FALSE(dialog.isVisible());
        window->Chart1DblClick();
        dialog.CheckBoxNovoHist->setChecked(!applied);
        dialog.ButtonClose->click();

        const std::string path = folder.filePath("novo.mon").toStdString();
        ASSERT_TRUE(main->SaveMonitorFile(path));
        EXPECT_EQ(IniFile(path, IniFile::Mode::Buffered).ReadString("Graph 1", "CheckNewHistory", ""),
                  applied ? "-1" : "0");
        CloseAll();
    }
}

// PortaTCP is the port the Modbus TCP link uses (here from Preferencias.ini), also when the advanced
// dialog was never opened to show it; loaded back, it is the port the link uses again.
TEST_F(MonitorFileForms_, TheTcpPortIsThePortTheLinkUses) {
    std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=" << sim.tcpPort() << "\r\n";
    TFormAdvance& advance = *main->Comm().FormAdvance;
    advance.EditPortaModBusTCP->setText(QString::fromLatin1(DefaultTcpPortText));  // as built, never shown
    advance.ReadPreferences();
    const std::string path = folder.filePath("porta.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    EXPECT_EQ(IniFile(path, IniFile::Mode::Buffered).ReadString("Comm Config", "PortaTCP", ""),
              std::to_string(sim.tcpPort()));

    {
        IniFile ini(path, IniFile::Mode::Buffered);
        ini.WriteString("Comm Config", "PortaTCP", "1502");
        ASSERT_TRUE(ini.UpdateFile());
    }
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    EXPECT_EQ(advance.TcpPort, "1502");
    EXPECT_EQ(main->TcpSettings.Get().port, "1502");
}

// A section Apply refuses opens no half-built window: decimal places out of range as the file holds
// them (never cut to one digit). The recording the section names is left as it was.
TEST_F(MonitorFileForms_, ASectionApplyRefusesOpensNoWindow) {
    Configure("Forno", {{0, "D1"}}, false, folder.filePath("forno.hst"));
    ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(folder.filePath("forno.hst")).size() > 2054; }));
    const std::string path = folder.filePath("recusada.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    QFile recording(folder.filePath("forno.hst"));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    const QByteArray bytes = recording.readAll();
    recording.close();

    const std::string pen = IniFile(path, IniFile::Mode::Buffered).ReadString("Graph 1", "Pen1", "");
    struct Case {
        const char* name;
        std::string pen;  // the section's first pen
        const char* message;
    } const cases[] = {
        {"decimals 255", MonitorFile::GetField(pen, 0) + "|" + MonitorFile::GetField(pen, 1) + "|T| |255|255|",
         "Posição do Ponto Decimal deve estar entre 0 e 3!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            IniFile ini(path, IniFile::Mode::Buffered);
            ini.WriteString("Graph 1", "Pen1", c.pen);
            ASSERT_TRUE(ini.UpdateFile());
        }
        ui.Clear();
        ASSERT_TRUE(main->MonitorFiles().Load(path));
        QApplication::processEvents();
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(EventuallyWithEvents([&] { return LiveWindows(*main).empty(); }));
        EXPECT_EQ(main->MonitorWindowCount, 0);
    }
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    EXPECT_EQ(recording.readAll(), bytes);
}

// A user who keeps a message box open: its event loop runs (as a modal box's does) for `open`, and
// the processor time the process used meanwhile is kept.
class SlowUser : public ScriptedUi {
public:
    void Message(Icon icon, const QString& caption, const QString& text) override {
        ScriptedUi::Message(icon, caption, text);
        used.push_back(ProcessorSecondsWhileEventsRun(open));
    }
    std::chrono::milliseconds open{2000};
    std::vector<double> used;
};

// Loading a file whose link does not open: while the box about the port is open, the new window
// waits for the link without taking the processor.
TEST_F(MonitorFileForms_, TheLinkFailureBoxOfALoadTakesNoProcessorTime) {
    Configure("Forno", {{0, "D1"}}, false, QString());
    const std::string path = folder.filePath("sem-porta.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    CloseTcpLink();
    // COM7, a serial port that does not exist.
    ASSERT_TRUE(WriteCommSettings(
        {.Protocolo = 0, .Port = 1, .Baud = "19200", .Timeout = 300, .Rows = {{{"1", "wmoq", "D1"}}}}));
    ASSERT_TRUE(PortCatalog().assign(7, folder.filePath("nenhuma-porta").toStdString()));
    main->Comm().FormConfigure->SetPortLister([] { return std::vector<std::string>{"COM7"}; });

    SlowUser user;
    {
        ScopedUiInstall install(&user);
        ASSERT_TRUE(main->MonitorFiles().Load(path));
    }
    ASSERT_EQ(user.MessageTexts().size(), 1u);
    EXPECT_EQ(user.MessageTexts()[0], QString::fromUtf8("A Porta Serial configurada está em uso ou é inexistente"));
    ASSERT_EQ(user.used.size(), 1u);
    EXPECT_LT(user.used[0], 0.25 * 2.0) << user.used[0] << " s of processor time in 2 s";
    ASSERT_EQ(LiveWindows(*main).size(), 1u);
    const double waiting = ProcessorSecondsWhileEventsRun(std::chrono::milliseconds(2000));
    EXPECT_LT(waiting, 0.25 * 2.0) << "the window waiting for the link afterwards: " << waiting << " s";
}

TEST_F(MonitorFileForms_, MissingAndEmptyFiles) {
    EXPECT_FALSE(main->MonitorFiles().Load(folder.filePath("nada.mon").toStdString()));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->Comm().FormConfigure->Cell(3, 1), "D1") << "nothing changed";

    const QString empty = folder.filePath("vazio.mon");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_TRUE(main->MonitorFiles().Load(empty.toStdString()));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->Comm().FormConfigure->Cell(3, 1), "") << "every row without a device line is emptied";
    EXPECT_EQ(main->Comm().FormConfigure->EditIP->text(), "0");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(MonitorFileForms_, AShortFormLineAndAConversionErrorThatEndsTheLoad) {
    const std::string path = folder.filePath("curta.mon").toStdString();
    {
        IniFile ini(path, IniFile::Mode::Buffered);
        ini.WriteString("Comm Config", "Port", "0");
        ini.WriteString("Comm Config", "Baud", "127.0.0.1");
        ini.WriteString("Comm Config", "Dev_1", "1|wmoq|D1");
        ini.WriteString("Graph 1", "Pen1", "D1|PV|T1| |1|255|");
        ini.WriteString("Graph 1", "TitleGraph", "Curta");
        ini.WriteString("Graph 2", "Pen1", "D1|x|T| |1|azul|");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_TRUE(main->MonitorFiles().Load(path));
    const auto windows = LiveWindows(*main);
    ASSERT_EQ(windows.size(), 1u) << "the section whose colour does not convert opens no window";
    const auto loaded = Gathered(*main);
    const auto& pen = *loaded.at("Curta").Pens[0];
    EXPECT_EQ(pen.Color, 255);
    EXPECT_EQ(pen.Decimals, "1");
    EXPECT_FALSE(pen.AlarmLow || pen.AlarmHigh || pen.Sound);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("azul"));
}

TEST_F(MonitorFileForms_, SaveOfALiveChartAsksForTheNameAndReportsAFolderItCannotWrite) {
    TFormGraph* window = Configure("Forno/2", {{0, "D1"}}, false, QString());
    ASSERT_TRUE(window);
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("setup"), 1});
    main->ItemSaveAsClick();
    EXPECT_TRUE(QFile::exists(folder.filePath("setup.mon")));

    // A folder that cannot be written.
    const QString locked = folder.filePath("somente-leitura");
    ASSERT_TRUE(QDir().mkpath(locked));
    const WriteProtect lock(locked);
    ASSERT_FALSE(lock.Writable());
    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{locked + "/setup.mon", 1});
    main->ItemSaveClick();  // Save reports it too
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("setup.mon"));
    EXPECT_FALSE(QFile::exists(locked + "/setup.mon"));
}

// Save As with a name typed without ".mon" beside a monitoring file of that name: the file is
// replaced only after a Yes; No brings the dialog back.
TEST_F(MonitorFileForms_, SaveAsAsksBeforeReplacingTheFileOfTheCompletedName) {
    ASSERT_TRUE(Configure("Forno", {{0, "D1"}}, false, QString()));
    const QString existing = folder.filePath(QString::fromUtf8("Estufa Açúcar.mon"));
    const QString typed = folder.filePath(QString::fromUtf8("Estufa Açúcar"));
    SaveOverACompletedNameAnsweredNo(ui, existing, typed, [this] { main->ItemSaveAsClick(); });

    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::Yes);
    main->ItemSaveAsClick();
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("Forno"));
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// Save As over a file on a full disk (here: past the file-size limit) and onto a FIFO: the old file
// keeps its bytes, the FIFO stays a FIFO, and the box names the file as it is named. Opening a FIFO
// as a monitoring file or a recording (from the menu or the command line) is refused with a box
// naming it, without waiting for a writer.
TEST_F(MonitorFileForms_, AFullDiskOrAFifoKeepsTheFileAndSaysSo) {
    ASSERT_TRUE(Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, QString()));
    const QString path = folder.filePath(QString::fromUtf8("configuração.mon"));
    ui.AnswerSaveFile(Ui::FileAnswer{path, 1});
    main->ItemSaveAsClick();
    ASSERT_TRUE(ui.MessageTexts().empty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();
    ASSERT_TRUE(Configure("Secador", {{0, "D2"}}, false, QString()));  // a second window: a longer file

    const TestFifo fifo(folder.filePath(QString::fromUtf8("Канал.mon")).toStdString());
    for (const QString& target : {path, QString::fromStdString(fifo.path())}) {
        SCOPED_TRACE(target.toStdString());
        ui.Clear();
        ui.AnswerSaveFile(Ui::FileAnswer{target, 1});
        ui.AnswerQuestion(Ui::Answer::Yes);  // replace it
        {
            const FileSizeLimit full(static_cast<rlim_t>(old.size()));
            main->ItemSaveAsClick();
        }
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Não foi possível gravar o arquivo ") + target);
    }
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2)
        << "no temporary file stays behind";

    CloseAll();
    const TestFifo recording(folder.filePath(QString::fromUtf8("データ.hst")).toStdString());
    auto refused = [](const std::string& path) {
        return QString::fromUtf8("Não foi possível ler o arquivo ") + QString::fromStdString(path);
    };
    ui.Clear();
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(fifo.path()), 2});
    main->ItemOpenClick();
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(recording.path()), 1});
    main->ItemOpenClick();
    main->CommandLineArgument = fifo.path();
    main->show();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{refused(fifo.path()), refused(recording.path()), refused(fifo.path())}));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->FileWindowCount, 0);
}

// The file named on the command line, loaded at the first showing: two windows charting devsim.
TEST_F(MonitorFileForms_, PlotmiraSetupOnTheCommandLineOpensTwoWindowsChartingDevsim) {
    Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, QString());
    Configure("Secador", {{0, "D2"}, {2, "D1"}}, false, QString());
    const std::string path = folder.filePath("Plotmira setup.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();

    main->CommandLineArgument = path;
    main->resize(1280, 960);
    main->show();
    ASSERT_EQ(LiveWindows(*main).size(), 2u);
    ASSERT_TRUE(AllAcquiring());
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(sim.setRegisters(1, 1, {100 + 40 * (step % 4)}));
        ASSERT_TRUE(sim.setRegisters(2, 1, {300 - 25 * (step % 5)}));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        while (std::chrono::steady_clock::now() < until)
            QApplication::processEvents();
    }
    main->mdiArea()->tileSubWindows();
    QApplication::processEvents();
    SaveShot(*main, "plotmira_setup_mon");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// The file and view commands with no child and with a live chart active.
TEST_F(MonitorFileForms_, TheCommandsByActiveChild) {
    const QString pickChart = QString::fromUtf8("Selecione um gráfico de arquivo ou coleta!");
    const QString oneMonitoring = QString::fromUtf8("Não é possível abrir mais de um arquivo de Monitoração (.mon).");
    struct Case {
        bool live;
        const char* command;
        std::vector<QString> shown;  // boxes and dialogs, in order
    };
    const Case cases[] = {
        {false, "ItemSave", {pickChart}},
        {false, "ItemSaveAs", {pickChart}},
        {false, "ItemZoomIn", {}},
        {false, "Item100percent", {}},
        {true, "ItemSave", {"Forno_2.mon"}},
        {true, "ItemSaveAs", {"Forno_2.mon"}},
        {true, "ItemOpen", {"", oneMonitoring}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.live ? " on a live chart" : " with no child"));
        if (c.live && LiveWindows(*main).empty())
            Configure("Forno/2", {{0, "D1"}}, false, QString());
        ui.Clear();
        if (std::string(c.command).rfind("ItemSave", 0) == 0 && c.live)
            ui.AnswerSaveFile(std::nullopt);
        if (std::string(c.command) == "ItemOpen")
            ui.AnswerOpenFile(Ui::FileAnswer{folder.filePath("outro.mon"), 2});
        main->findChild<QAction*>(c.command)->setEnabled(true);
        main->findChild<QAction*>(c.command)->trigger();
        std::vector<QString> shown;
        for (const ScriptedUi::Call& call : ui.Calls())
            shown.push_back(call.text);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(MonitorFileForms_, ZoomInTwiceOutAnd100PercentOnALiveChart) {
    TFormGraph* window = Configure("Zoom", {{0, "D1"}}, false, QString());
    const ChartAxes start = window->Chart1()->Axes();
    const double span = start.Bottom.Max - start.Bottom.Min;
    main->findChild<QAction*>("ItemZoomIn")->trigger();
    main->findChild<QAction*>("ItemZoomIn")->trigger();
    ChartAxes axes = window->Chart1()->Axes();
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span / 1.44, span * 1e-6);
    EXPECT_FALSE(window->ScaleAuto);
    main->findChild<QAction*>("ItemZoomOut")->trigger();
    axes = window->Chart1()->Axes();
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span / 1.44 * 1.25, span * 1e-6);
    main->findChild<QAction*>("Item100percent")->trigger();
    axes = window->Chart1()->Axes();
    EXPECT_FALSE(window->Zoomed);
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span, span * 1e-6);
}

}  // namespace monitor_file_forms
