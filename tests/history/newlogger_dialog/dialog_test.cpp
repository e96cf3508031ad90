// The newer-logger download dialog driven as a user would: its controls, a download from the
// stand-in library, files created and handed to the opener on close, cancel, and the data of an
// erased logger kept when no file was made.

#include "tests/support/accessible_toggle.h"
#include "close_box.h"
#include "main/device/device.h"
#include "main/history/collectfile.h"
#include "main/history/forms/telacoletanovovireon.h"
#include "main/history/history.h"
#include "platform/cp1252.h"
#include "platform/scripted_ui.h"
#include "simulated_logger.h"
#include "temp_home.h"
#include "text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

std::string Logger(int channels) {
    std::string text = "serial;4711\nfirmware;105\nmemory;flash\nblock";
    for (int i = 1; i <= channels; ++i)
        text += ";C" + std::to_string(i);
    text += "\n";
    for (int row = 0; row < 3; ++row) {
        text += "2024/03/01 10:00:0" + std::to_string(row) + ".000;0";
        for (int i = 1; i <= channels; ++i)
            text += ";" + std::to_string(i * 10 + row);
        text += "\n";
    }
    return text;
}

struct DialogRig {
    explicit DialogRig(int channels = 3) : DialogRig(Logger(channels)) {}
    // dataFolder: the name of the per-user data folder, where the download is kept ("data" by default).
    explicit DialogRig(const std::string& description, const QString& dataFolder = {})
        : logger(description), install(&ui) {
        if (!dataFolder.isEmpty()) {
            const QString data = home.path() + "/" + dataFolder;
            QDir().mkpath(data);
            qputenv("XDG_DATA_HOME", data.toUtf8());
        }
        ui.SetFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        dialog = std::make_unique<TFormTelaColetaNovoVireon>();
        dialog->CollectInterface().SetPause([](int) {});
        strInterfaceDriver link;
        link.address = 1;
        link.port = "2";
        link.baudRate = 9600;
        dialog->SetConnection(link);
        dialog->SetFileOpener([this](std::vector<std::string> files) { opened.push_back(files); });
        dialog->show();
    }
    bool OnSecondPage() const { return dialog->Panel2->isVisibleTo(dialog.get()) && dialog->Panel2->isVisible(); }
    void Check(const std::vector<int>& rows) {
        for (int row : rows)
            dialog->CheckListBox1->item(row)->setCheckState(Qt::Checked);
    }
    std::string Path(const char* name) const { return out.path().toStdString() + "/" + name; }
    std::vector<QString> Messages() const { return ui.MessageTexts(); }

    TempHome home;
    SimulatedLogger logger;
    ScriptedUi ui;
    ScopedUiInstall install;
    QTemporaryDir out;
    std::vector<std::vector<std::string>> opened;
    std::unique_ptr<TFormTelaColetaNovoVireon> dialog;
};

QString Text(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }

CDevice ReadBack(const std::string& path) {
    HIST_ID request;
    request.FilePath = path;
    CHistory reader(request, HistoryRead);
    CDevice device{DEV_ID{}};
    EXPECT_TRUE(reader.ReadFile(device).Ok());
    return device;
}

}  // namespace

TEST(NewLoggerDialog, MemoryAndPeriodChoicesEnableTheirControls) {
    DialogRig rig;
    auto& d = *rig.dialog;
    EXPECT_TRUE(d.RadioFlash->isChecked());
    EXPECT_FALSE(d.GroupBox3->isEnabled());
    d.RadioCartaoMemoria->click();
    EXPECT_TRUE(d.GroupBox3->isEnabled());
    d.ComboBox2->setCurrentIndex(1);
    EXPECT_TRUE(d.GroupBoxPeriodoColeta->isEnabled());
    d.ComboBox2->setCurrentIndex(3);
    EXPECT_FALSE(d.GroupBoxPeriodoColeta->isEnabled());
    d.RadioFlash->click();
    EXPECT_FALSE(d.GroupBox3->isEnabled());
    EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(d.EditSenha->echoMode(), QLineEdit::Password);
}

// The memory chosen by a screen reader, which gives no click, enables its controls as a click does.
TEST(NewLoggerDialog, TheMemoryChosenWithoutAClickEnablesItsControls) {
    DialogRig rig;
    auto& d = *rig.dialog;
    ToggleByAccessibility(d.RadioCartaoMemoria);
    EXPECT_TRUE(d.GroupBox3->isEnabled());
    d.ComboBox2->setCurrentIndex(1);
    ToggleByAccessibility(d.RadioFlash);
    EXPECT_FALSE(d.GroupBox3->isEnabled());
    EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
}

TEST(NewLoggerDialog, StartAfterEndIsRefusedBeforeAnyDownload) {
    DialogRig rig;
    auto& d = *rig.dialog;
    d.RadioCartaoMemoria->click();
    d.ComboBox2->setCurrentIndex(1);
    d.PDataInicial->setDate(QDate(2024, 3, 2));
    d.PDataFinal->setDate(QDate(2024, 3, 1));
    d.BitBtn1Click();
    EXPECT_EQ(rig.Messages(), std::vector<QString>{"Data Inicial maior que a Data Final."});
    EXPECT_EQ(rig.logger.CountCalls("Download"), 0);
}

TEST(NewLoggerDialog, CreatedFilesAreOpenedInOrderWhenTheDialogCloses) {
    DialogRig rig;
    auto& d = *rig.dialog;
    d.BitBtn1Click();
    ASSERT_TRUE(rig.OnSecondPage());
    ASSERT_EQ(d.CheckListBox1->count(), 3);
    EXPECT_EQ(d.CheckListBox1->item(2)->text(), "C3");
    EXPECT_EQ(d.DateTimePicker3->date(), QDate(2024, 3, 1));

    rig.Check({0, 2});
    d.ComboBox1->setCurrentIndex(3);
    rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("first")), 1});
    rig.ui.AnswerQuestion(Ui::Answer::Yes);
    d.BitBtn4Click();
    EXPECT_TRUE(d.isVisible());

    d.ComboBox1->lineEdit()->setText("x");  // a typed value: two decimals
    rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("second.hst.bak")), 1});
    rig.ui.AnswerQuestion(Ui::Answer::No);
    d.BitBtn4Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(rig.Messages().empty());

    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0], (std::vector<std::string>{rig.Path("first.hst"), rig.Path("second.hst.bak")}));
    const CDevice first = ReadBack(rig.Path("first.hst"));
    EXPECT_EQ(first.Decimals[0], 3);
    EXPECT_EQ(first.Tags[1], "C3");
    ASSERT_EQ(first.SampleCounts[1], 3);
    EXPECT_FLOAT_EQ(first.Values[1][2], 32.0f);
    EXPECT_EQ(ReadBack(rig.Path("second.hst.bak")).Decimals[0], 2);
    EXPECT_FALSE(std::filesystem::exists(TempTextFileName(rig.Path("first.hst"))));
}

// Leaving the channel page asks first while chosen channels are in no file, or while the logger was
// erased and files hold only part of what was downloaded (the close would keep it in a folder the
// program cannot open), whatever is checked: by "Cancelar", Esc or the close box; No keeps the
// dialog, Yes leaves. With nothing left out it closes at once.
TEST(NewLoggerDialog, LeavingWithChosenChannelsInNoFileAsksFirst) {
    const QString chosenQuestion = QString::fromUtf8(
        "Os canais escolhidos ainda não foram gravados em um arquivo de histórico. Deseja sair sem gravá-los?");
    const QString downloadQuestion = QString::fromUtf8(
        "Os dados coletados ainda não foram gravados em um arquivo de histórico. Deseja sair sem gravá-los?");
    const struct {
        const char* what;
        bool erase;
        std::vector<int> fileOf;   // the channels of a file made first (none: no file)
        std::vector<int> checked;  // the channels checked when leaving
        const QString* question;   // none: the dialog closes at once
    } cases[] = {
        {"nothing chosen", false, {}, {}, nullptr},
        {"chosen channels in no file", false, {}, {0, 1}, &chosenQuestion},
        {"the chosen channel in a file", false, {0}, {0}, nullptr},
        {"erased, nothing chosen", true, {}, {}, &downloadQuestion},
        {"erased, a file of one channel of three", true, {0}, {0}, &downloadQuestion},
        {"erased, a chosen channel in no file", true, {0}, {0, 1}, &chosenQuestion},
        {"erased, every channel in a file", true, {0, 1, 2}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogRig rig;
        auto& d = *rig.dialog;
        d.CheckBox1->setChecked(c.erase);
        d.BitBtn1Click();
        ASSERT_TRUE(rig.OnSecondPage());
        std::vector<std::string> made;
        if (!c.fileOf.empty()) {
            rig.Check(c.fileOf);
            rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("made")), 1});
            rig.ui.AnswerQuestion(Ui::Answer::Yes);  // another file
            d.BitBtn4Click();
            made.push_back(rig.Path("made.hst"));
        }
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            d.CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
        rig.Check(c.checked);
        rig.ui.Clear();

        const std::function<void()> leaves[] = {
            [&] { d.BitBtn3->click(); },
            [&] {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &esc);
            },
            [&] { d.close(); },
        };
        if (c.question) {
            for (const auto& leave : leaves) {
                rig.ui.AnswerQuestion(Ui::Answer::No);
                leave();
                EXPECT_TRUE(d.isVisible());
            }
            rig.ui.AnswerQuestion(Ui::Answer::Yes);
        }
        leaves[1]();  // Esc
        EXPECT_FALSE(d.isVisible());
        std::vector<QString> questions;
        for (const ScriptedUi::Call& call : rig.ui.Calls())
            if (call.kind == Ui::Kind::Question)
                questions.push_back(call.text);
        EXPECT_EQ(questions, std::vector<QString>(c.question ? 4 : 0, c.question ? *c.question : QString()));
        EXPECT_EQ(rig.opened, made.empty() ? std::vector<std::vector<std::string>>{}
                                           : std::vector<std::vector<std::string>>{made});
    }
}

// Esc and the close box while a file is written leave the dialog open under the writing: nothing
// asks about leaving, the file is made, and "another file?" decides as always.
TEST(NewLoggerDialog, EscAndTheCloseBoxWaitForTheFileBeingWritten) {
    DialogRig rig;
    auto& d = *rig.dialog;
    d.BitBtn1Click();
    ASSERT_TRUE(rig.OnSecondPage());
    rig.Check({0, 1});
    bool openDuringTheWriting = false;
    QTimer::singleShot(0, &d, [&] {  // runs as the writing lets the window's events through
        QTest::keyClick(d.CheckListBox1, Qt::Key_Escape);
        openDuringTheWriting = PressCloseBox(d);
    });
    rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("c12")), 1});
    rig.ui.AnswerQuestion(Ui::Answer::No);  // no other file
    d.BitBtn4Click();
    EXPECT_TRUE(openDuringTheWriting);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(rig.opened, (std::vector<std::vector<std::string>>{{rig.Path("c12.hst")}}));
    size_t questions = 0;
    for (const auto& call : rig.ui.Calls())
        questions += call.kind == Ui::Kind::Question ? 1 : 0;
    EXPECT_EQ(questions, 1u);
}

TEST(NewLoggerDialog, MoreThanEightChannelsAreRefused) {
    DialogRig rig(9);
    auto& d = *rig.dialog;
    d.BitBtn1Click();
    ASSERT_EQ(d.CheckListBox1->count(), 9);
    rig.Check({0, 1, 2, 3, 4, 5, 6, 7, 8});
    d.BitBtn4Click();  // no save dialog is scripted: asking for one fails the test
    EXPECT_EQ(rig.Messages(), std::vector<QString>{Text("Max\xEDmo de 8 canais por hist\xF3rico.")});
}

TEST(NewLoggerDialog, CancelAfterADownloadEndsItCleanly) {
    DialogRig rig;
    rig.dialog->BitBtn1Click();
    ASSERT_TRUE(rig.OnSecondPage());
    const std::string folder = rig.dialog->Controller().SerialFolder();
    EXPECT_TRUE(std::filesystem::exists(folder));
    rig.dialog->BitBtn3->click();
    EXPECT_FALSE(rig.dialog->isVisible());
    rig.dialog.reset();
    EXPECT_TRUE(rig.opened.empty());
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(rig.logger.Calls().back(), "Destroy");
}

// The message names the folder where the data stays as the file system names it, so the user finds
// it under any name.
TEST(NewLoggerDialog, ErasedLoggerDataIsKeptWhenNoFileWasMade) {
    for (const char* dataFolder : {"", "Данные", "データ", "Medição"}) {
        SCOPED_TRACE(dataFolder);
        DialogRig rig(Logger(3), QString::fromUtf8(dataFolder));
        rig.dialog->CheckBox1->setChecked(true);
        rig.dialog->BitBtn1Click();
        ASSERT_TRUE(rig.OnSecondPage());
        EXPECT_EQ(rig.logger.CountCalls("DownloadFlash 4711 1"), 1);
        rig.ui.AnswerQuestion(Ui::Answer::Yes);  // leave with the data in no file
        rig.dialog->BitBtn2Click();
        rig.dialog.reset();
        const std::vector<QString> messages = rig.Messages();
        ASSERT_EQ(messages.size(), 1u);
        const QString prefix = "Os dados coletados foram mantidos em: ";
        ASSERT_TRUE(messages[0].startsWith(prefix));
        const QString kept = messages[0].mid(prefix.size());
        EXPECT_TRUE(kept.contains(QString::fromUtf8(dataFolder))) << kept.toStdString();
        EXPECT_TRUE(std::filesystem::exists(kept.toStdString() + "/download.txt")) << kept.toStdString();
    }
}

// After a download with erase, the folder goes only when files hold every channel over the whole
// downloaded interval; otherwise the user is told where the data stays.
TEST(NewLoggerDialog, ErasedLoggerDataIsKeptUntilFilesHoldAllOfIt) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> files;  // channel rows of each file made
        bool laterStart;                                 // the files begin one second after the data
        bool kept;
    };
    const Case cases[] = {
        {"a file of some channels", {{0, 2}}, false, true},
        {"a file of every channel over part of the interval", {{0, 1, 2}}, true, true},
        {"two files of every channel over the whole interval", {{0, 2}, {1}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRig rig;
        auto& d = *rig.dialog;
        d.CheckBox1->setChecked(true);
        d.BitBtn1Click();
        ASSERT_TRUE(rig.OnSecondPage());
        const std::string folder = d.Controller().SerialFolder();
        if (c.laterStart) {
            d.DateTimePicker4->setTime(d.DateTimePicker4->time().addSecs(1));
            d.BitBtn5Click();
        }
        int n = 0;
        for (const std::vector<int>& rows : c.files) {
            for (int i = 0; i < d.CheckListBox1->count(); ++i)
                d.CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
            for (int row : rows)
                d.CheckListBox1->item(row)->setCheckState(Qt::Checked);
            rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path(("f" + std::to_string(++n)).c_str())), 1});
            rig.ui.AnswerQuestion(n < static_cast<int>(c.files.size()) ? Ui::Answer::Yes : Ui::Answer::No);
            if (c.kept && n == static_cast<int>(c.files.size()))
                rig.ui.AnswerQuestion(Ui::Answer::Yes);  // leave with data in no file
            d.BitBtn4Click();
        }
        rig.dialog.reset();
        const std::vector<QString> messages = rig.Messages();
        EXPECT_FALSE(std::filesystem::exists(folder));  // kept data moves to a folder of its own
        ASSERT_EQ(messages.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            const QString prefix = "Os dados coletados foram mantidos em: ";
            ASSERT_TRUE(messages[0].startsWith(prefix));
            EXPECT_TRUE(std::filesystem::exists(messages[0].mid(prefix.size()).toStdString() + "/download.txt"));
        }
    }
}

// Every chosen sample reaches the file, also where the last chosen channel has gaps; what cannot
// (a value that is no number) is told when the file is made, and the downloaded data then stays.
TEST(NewLoggerDialog, EveryChosenSampleReachesTheFileOrTheDownloadStays) {
    const std::string gaps =
        "serial;4711\nfirmware;105\nmemory;flash\nblock;C1;C2;C3\n"
        "2024/03/01 10:00:00.000;0;1;10;100\n"
        "2024/03/01 10:00:10.000;0;2;-;-\n"
        "2024/03/01 10:00:20.000;0;3;-;300\n"
        "2024/03/01 10:00:30.000;0;4;40;-\n";
    const std::string notANumber = "serial;4711\nfirmware;105\nmemory;flash\nblock;C1;C2;C3\n"
                                   "2024/03/01 10:00:00.000;0;1;10;100\n"
                                   "2024/03/01 10:00:10.000;0;2;nan;200\n";
    constexpr float M = -9999.0f;
    struct Case {
        const char* name;
        const std::string& logger;
        bool erase;
        std::vector<int> rows;
        std::vector<std::vector<float>> values;  // per chosen channel, as read back
        bool leftOut;                            // the file is said to lack samples
        bool kept;                               // closing keeps the downloaded data
    };
    const Case cases[] = {
        {"some channels, the last with gaps, erase", gaps, true, {0, 1}, {{1, 2, 3, 4}, {10, M, M, 40}}, false, true},
        {"every channel, the last with gaps, erase", gaps, true, {0, 1, 2},
         {{1, 2, 3, 4}, {10, M, M, 40}, {100, M, 300, M}}, false, false},
        {"a value that is no number", notANumber, false, {1, 2}, {{10, M}, {100, 200}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRig rig(c.logger);
        auto& d = *rig.dialog;
        d.CheckBox1->setChecked(c.erase);
        d.BitBtn1Click();
        ASSERT_TRUE(rig.OnSecondPage());
        const std::string folder = d.Controller().SerialFolder();
        rig.Check(c.rows);
        rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("gaps")), 1});
        rig.ui.AnswerQuestion(Ui::Answer::No);
        if (c.kept)
            rig.ui.AnswerQuestion(Ui::Answer::Yes);  // leave with data in no file
        d.BitBtn4Click();
        rig.dialog.reset();

        const CDevice device = ReadBack(rig.Path("gaps.hst"));
        for (size_t k = 0; k < c.values.size(); ++k) {
            ASSERT_EQ(device.SampleCounts[k], static_cast<int32_t>(c.values[k].size())) << "channel " << k;
            for (size_t i = 0; i < c.values[k].size(); ++i)
                EXPECT_FLOAT_EQ(device.Values[k][i], c.values[k][i]) << "channel " << k << " sample " << i;
        }
        EXPECT_NEAR(device.BaseInterval * 86400.0, 10.0, 1e-6);
        const std::vector<QString> messages = rig.Messages();
        ASSERT_EQ(messages.size(), (c.leftOut ? 1u : 0u) + (c.kept ? 1u : 0u));
        if (c.leftOut) {
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8("1 amostra(s) dos canais escolhidos não puderam ser gravadas")))
                << messages[0].toStdString();
        }
        if (c.kept) {
            const QString prefix = "Os dados coletados foram mantidos em: ";
            ASSERT_TRUE(messages.back().startsWith(prefix));
            EXPECT_TRUE(std::filesystem::exists(messages.back().mid(prefix.size()).toStdString() + "/download.txt"));
        }
        EXPECT_FALSE(std::filesystem::exists(folder));  // gone, or kept in a folder of its own
    }
}

// The period pickers start at today's date, and no text of either page is cut.
TEST(NewLoggerDialog, PickersStartTodayAndNoTextIsCut) {
    DialogRig rig;
    auto& d = *rig.dialog;
    for (const QDateEdit* picker : {d.PDataInicial, d.PDataFinal, d.DateTimePicker3, d.DateTimePicker2})
        EXPECT_EQ(picker->date(), QDate::currentDate()) << picker->objectName().toStdString();
    d.RadioCartaoMemoria->click();
    d.ComboBox2->setCurrentIndex(1);
    for (QWidget* page : {d.Panel1, d.Panel2}) {
        d.findChild<QStackedWidget*>()->setCurrentWidget(page);
        QApplication::processEvents();
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        for (QGroupBox* group : page->findChildren<QGroupBox*>())
            EXPECT_GE(group->width(), group->minimumSizeHint().width()) << group->title().toStdString();
        const std::vector<std::string> faults = text_fit::Faults(d);
        EXPECT_TRUE(faults.empty()) << text_fit::Lines(faults);
    }
}

TEST(NewLoggerDialog, TranslationReplacesTextsAndTheControllersMessages) {
    TempHome home;
    SimulatedLogger logger("serial;0\n");
    ScriptedUi ui;
    ScopedUiInstall install(&ui);
    TFormTelaColetaNovoVireon dialog(nullptr, [](int line) -> std::optional<std::string> {
        if (line == 343 || line > 354)
            return std::nullopt;
        return "L" + std::to_string(line);
    });
    dialog.CollectInterface().SetPause([](int) {});
    EXPECT_EQ(dialog.windowTitle(), "L319");
    EXPECT_EQ(dialog.BitBtn1->text(), "L328");
    EXPECT_EQ(dialog.ComboBox2->itemText(5), "L335");
    EXPECT_EQ(dialog.Label4->text(), "L345");
    EXPECT_EQ(dialog.ComboBox1->itemText(3), "3");
    dialog.show();
    dialog.BitBtn1Click();  // the logger gives no serial number: controller message 0
    dialog.ComboBox2->setCurrentIndex(1);
    dialog.PDataInicial->setDate(QDate(2024, 3, 2));
    dialog.PDataFinal->setDate(QDate(2024, 3, 1));
    dialog.BitBtn1Click();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{"L348", "L316"}));
}

// "Criar Arquivo" appends ".hst" unless the name holds it; a name typed without it beside a
// recording of that name replaces the recording only after a Yes, No brings the dialog back.
TEST(NewLoggerDialog, HstIsAppendedUnlessTheNameHoldsItAndNoRecordingIsReplacedUnasked) {
    DialogRig rig;
    auto& d = *rig.dialog;
    d.BitBtn1Click();
    ASSERT_TRUE(rig.OnSecondPage());
    rig.Check({0});
    const struct {
        const char* chosen;
        const char* written;
    } names[] = {{"a", "a.hst"}, {"a.HST", "a.HST.hst"}, {"a.hst.bak", "a.hst.bak"}};
    for (const auto& n : names) {
        rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path(n.chosen)), 1});
        rig.ui.AnswerQuestion(Ui::Answer::Yes);  // another file
        d.BitBtn4Click();
        EXPECT_TRUE(std::filesystem::exists(rig.Path(n.written))) << n.chosen;
    }

    const std::string existing = rig.Path("Estufa A\xC3\xA7\xC3\xBA" "car.hst");
    const std::string users = "the user's recording";
    {
        std::ofstream file(existing, std::ios::binary);
        file << users;
    }
    const QString typed = QString::fromStdString(rig.Path("Estufa A\xC3\xA7\xC3\xBA" "car"));
    rig.ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    rig.ui.AnswerQuestion(Ui::Answer::No);  // replace it?
    rig.ui.AnswerSaveFile(std::nullopt);
    d.BitBtn4Click();
    std::ifstream kept(existing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), users);
    EXPECT_TRUE(d.isVisible());

    rig.ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    rig.ui.AnswerQuestion(Ui::Answer::Yes);  // replace it?
    rig.ui.AnswerQuestion(Ui::Answer::No);   // another file
    d.BitBtn4Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ReadBack(existing).Tags[0], "C1");
    EXPECT_TRUE(rig.Messages().empty());
}

// The file's name without folder and extension is its title, kept in cp1252. A title cp1252 cannot
// hold is asked about with the live recording's question; Yes brings the save dialog back with the
// name that can be kept, the one the file is then made under; No makes no file. The folders are
// not kept in the file and are used as they stand.
TEST(NewLoggerDialog, ATitleCp1252CannotHoldIsSettledWhereTheNameIsGiven) {
    DialogRig rig;
    auto& d = *rig.dialog;
    d.BitBtn1Click();
    ASSERT_TRUE(rig.OnSecondPage());
    rig.Check({0});
    const QString question =
        QString::fromUtf8("Nome do arquivo de histórico possui caracteres inválidos.\n Substituir caracteres inválidos por _ ?");
    const struct {
        const char* typed;
        const char* offered;  // null: no question
        const char* title;
    } names[] = {
        {"Запись", "______.hst", "______"},
        {"データ", "___.hst", "___"},
        {"Medição", nullptr, "Medição"},
        {"Папка/Medição 2", nullptr, "Medição 2"},
    };
    std::filesystem::create_directory(rig.Path("Папка"));
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        rig.ui.Clear();
        const QString typed = QString::fromStdString(rig.Path(n.typed));
        rig.ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
        std::string written = rig.Path(n.typed) + ".hst";
        if (n.offered) {
            written = rig.Path(n.offered);
            rig.ui.AnswerQuestion(Ui::Answer::Yes);
            rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(written), 1});  // as offered
        }
        rig.ui.AnswerQuestion(Ui::Answer::Yes);  // another file
        d.BitBtn4Click();
        const auto calls = rig.ui.Calls();
        if (n.offered) {
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(calls[1].text, question);
            EXPECT_EQ(calls[2].kind, Ui::Kind::SaveFile);
            EXPECT_EQ(calls[2].text, QString::fromStdString(written));
            EXPECT_FALSE(std::filesystem::exists(rig.Path(n.typed) + ".hst"));
        }
        ASSERT_TRUE(std::filesystem::exists(written));
        EXPECT_EQ(ReadBack(written).Title, Cp1252::FromUtf8(n.title));
    }

    // No: nothing is made, the page stays for another name.
    rig.ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(rig.Path("Отчёт")), 1});
    rig.ui.AnswerQuestion(Ui::Answer::No);
    d.BitBtn4Click();
    EXPECT_FALSE(std::filesystem::exists(rig.Path("Отчёт.hst")));
    EXPECT_TRUE(rig.OnSecondPage());
    EXPECT_EQ(rig.ui.PendingAnswers(), 0u);
}
