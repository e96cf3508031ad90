// Monitoring files loaded back whatever their history files take: a window whose file cannot take
// its pens, a file loaded twice, a recording folder the file cannot hold.

#include "monitor_file_forms_fixture.h"

namespace monitor_file_forms {

// A window whose recorder was kept with the pens it was made with (the pens moved to another device,
// or their decimal places changed, on a continued file) is saved with its new pens beside the file it
// records. Loaded again, it opens with its pens, alarms, constants and title all the same: the file
// that cannot take its records stays as it was, and the recording goes on in a new file named as
// "Criar Novo Arquivo" names one, or, when that cannot be made, without history; the message says
// which.
TEST_F(MonitorFileForms_, AWindowWhoseFileCannotTakeItsPensOpensRecordingANewFileOrNone) {
    struct Case {
        const char* name;
        std::function<void(TFormConfMonitor&)> change;
        bool folderLocked;  // no new file can be made beside the recording
    };
    const Case cases[] = {
        {"pen 1 moved to another device",
         [](TFormConfMonitor& d) { d.Row(0).DevName->setCurrentIndex(d.Row(0).DevName->findText("D2")); }, false},
        {"its decimal places changed", [](TFormConfMonitor& d) { d.Row(0).Dec->setText("2"); }, false},
        {"pen 1 moved, the folder read-only",
         [](TFormConfMonitor& d) { d.Row(0).DevName->setCurrentIndex(d.Row(0).DevName->findText("D2")); }, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = folder.filePath(QString::fromUtf8("Medição %1").arg(++round));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString recording = dir + "/A.hst", dated = DatedName(recording);
        TFormGraph* window = Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, recording);
        {
            DeviceListLock lock;
            window->State().PenConf[1].AlarmHigh = true;
            window->State().PenConf[1].High = 250.5f;
        }
        ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(recording).size() > 2054; }));

        // Alt+Enter on the window, the change, Aplicar: the continued file keeps its recorder.
        QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
        QApplication::sendEvent(window, &altEnter);
        ASSERT_TRUE(Dialog().isVisible());
        c.change(Dialog());
        ui.Clear();
        Dialog().ButtonApply->click();
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        ASSERT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
        ASSERT_EQ(window->State().History->GetFileName(), recording.toStdString());

        const auto saved = Gathered(*main);
        const std::string path = (dir + "/forno.mon").toStdString();
        ASSERT_TRUE(main->SaveMonitorFile(path));
        CloseAll();
        QFile file(recording);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        ui.Clear();
        {
            std::optional<WriteProtect> locked;
            if (c.folderLocked) {
                locked.emplace(dir);
                ASSERT_FALSE(locked->Writable());
            }
            ASSERT_TRUE(main->MonitorFiles().Load(path));
        }
        QApplication::processEvents();
        ASSERT_EQ(LiveWindows(*main).size(), 1u) << "the window is dropped";
        auto expected = saved;
        if (c.folderLocked)
            expected.at("Forno").History.reset();
        else
            expected.at("Forno").History->FileName = dated.toStdString();
        ExpectSame(expected, Gathered(*main));
        const QString refused = QString::fromUtf8("O arquivo de histórico %1 não pode receber os registros desta "
                                                  "janela.\n").arg(recording);
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<QString>{c.folderLocked
                                           ? refused + QString::fromUtf8("Não foi possível criar o arquivo de histórico ") +
                                                 dated + QString::fromUtf8("\nA monitoração desta janela segue sem "
                                                                           "histórico.")
                                           : refused + QString::fromUtf8("O histórico passa a ser gravado no arquivo ") +
                                                 dated});
        ASSERT_TRUE(AllAcquiring());
        if (!c.folderLocked) {
            ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(dated).size() > 2054; }));
            // The new file's header describes the pens the window records.
            const ToolRun dump = RunTool("hstdump", {dated}, 20000);
            const MonitorFile::PenLine& pen = *saved.at("Forno").Pens[0];
            EXPECT_NE(dump.output.find("channel 0: present 1, model \"wmoq\", device \"" + pen.Device + "\""),
                      std::string::npos)
                << dump.output;
            EXPECT_NE(dump.output.find(", decimals " + pen.Decimals + ","), std::string::npos) << dump.output;
        } else {
            EXPECT_FALSE(QFile::exists(dated));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes) << "the file that cannot take the window's records was written to";
        file.close();
        CloseAll();
    }
}

// The time stamps of a recording's samples as hstdump prints them, in file order.
std::vector<std::string> SampleStamps(const QString& recording) {
    const ToolRun dump = RunTool("hstdump", {recording}, 20000);
    std::vector<std::string> stamps;
    std::istringstream in(dump.output);
    for (std::string line; std::getline(in, line);)
        if (const auto bar = line.find(" | "); bar != std::string::npos && line.rfind("channel", 0) != 0)
            stamps.push_back(line.substr(line.find(' ') + 1, bar - line.find(' ') - 1));
    return stamps;
}

// A monitoring file whose two sections name one recording (two windows could record into one file
// before), loaded twice, its windows closed in between: the first window continues the recording,
// the second records into a file of its own, named as "Criar Novo Arquivo" names one, and says so;
// loaded again, each continues its own. No file gets the records of two windows.
TEST_F(MonitorFileForms_, AMonitoringFileLoadedTwiceKeepsEachWindowInAFileOfItsOwn) {
    const QString recording = folder.filePath(QString::fromUtf8("Medição.hst")), dated = DatedName(recording);
    Configure("Forno", {{0, "D1"}}, false, recording);
    const std::string path = folder.filePath("forno.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    {
        IniFile ini(path, IniFile::Mode::Buffered);
        for (const std::string& key : ini.ReadSection("Graph 1"))
            ini.WriteString("Graph 2", key, ini.ReadString("Graph 1", key, ""));
        ini.WriteString("Graph 2", "TitleGraph", "Forno 2");
        ASSERT_TRUE(ini.UpdateFile());
    }
    const QString moved = QString::fromUtf8("O arquivo de histórico %1 não pode receber os registros desta janela.\n"
                                            "O histórico passa a ser gravado no arquivo %2")
                              .arg(recording, dated);
    std::vector<std::size_t> samples;  // of the dated file after each load
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ui.Clear();
        ASSERT_TRUE(main->MonitorFiles().Load(path));
        std::map<std::string, std::string> files;
        for (TFormGraph* window : LiveWindows(*main))
            files[window->State().Title] = window->State().History ? window->State().History->GetFileName() : "";
        EXPECT_EQ(files, (std::map<std::string, std::string>{{"Forno", recording.toStdString()},
                                                             {"Forno 2", dated.toStdString()}}));
        EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{moved});
        ASSERT_TRUE(AllAcquiring());
        const std::size_t before = SampleStamps(dated).size();
        ASSERT_TRUE(EventuallyWithEvents([&] { return SampleStamps(dated).size() >= before + 2; }));
        samples.push_back(SampleStamps(dated).size());
        CloseAll();
    }
    EXPECT_GT(samples[1], samples[0] + 1) << "the second load made the file anew";
    for (const QString& file : {recording, dated}) {
        const std::vector<std::string> stamps = SampleStamps(file);
        EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end()), stamps.end()) << file.toStdString();
    }
}

// A window recording in a folder whose name cp1252 cannot hold records there, its caption naming the
// path whole. Only the monitoring file cannot keep the folder: its save writes the window without its
// recording and says so, naming the window and the folder; loaded, the window opens with its pens
// and without history. Other windows keep theirs.
TEST_F(MonitorFileForms_, ARecordingFolderTheFileCannotHoldIsUsedAndNamedWhereTheFileIsSaved) {
    const QString unkept = folder.filePath(QString::fromUtf8("Документы/Medição"));
    ASSERT_TRUE(QDir().mkpath(unkept));
    const QString recording = unkept + QString::fromUtf8("/Forno.hst"), kept = folder.filePath("secador.hst");
    TFormGraph* forno = Configure("Forno", {{0, "D1"}}, true, recording);
    Configure("Secador", {{0, "D2"}}, false, kept);
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(forno->State().History->GetFileName(), recording.toStdString());
    EXPECT_EQ(forno->windowTitle(), recording + QString::fromUtf8(" - Monitoração e Aquisição"));
    ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(recording).size() > 2054; }));
    EXPECT_NE(RunTool("hstdump", {recording}, 20000).output.find("title: Forno"), std::string::npos);

    const auto before = Gathered(*main);
    const std::string path = folder.filePath("janelas.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<QString>{QString::fromUtf8("A janela \"Forno\" grava o histórico na pasta \"%1\", mas o "
                                                     "arquivo de monitoração não pode guardar o nome dessa pasta: "
                                                     "carregado, ele abre a janela sem histórico.")
                                       .arg(unkept)});
    IniFile ini(path, IniFile::Mode::Buffered);
    for (int n : {1, 2}) {
        const std::string section = MonitorFile::GraphSection(n);
        const bool isForno = ini.ReadString(section, "TitleGraph", "") == "Forno";
        SCOPED_TRACE(section);
        for (const char* key : {"HistoryFileName", "CheckNewHistory", "ScanToSave", "Mode"}) {
            EXPECT_EQ(ini.ValueExists(section, key), !isForno) << key;
        }
        EXPECT_TRUE(ini.ValueExists(section, "Pen1"));
    }

    CloseAll();
    ui.Clear();
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    EXPECT_TRUE(ui.MessageTexts().empty());
    auto expected = before;
    expected.at("Forno").History.reset();
    ExpectSame(expected, Gathered(*main));
    ASSERT_TRUE(AllAcquiring());
}

}  // namespace monitor_file_forms
