/*
 * Saves and loads monitoring files. The save gathers the communication dialog's settings and, for
 * each live chart window, its pens, constants, title and history into config records, then writes
 * them through a buffered ini. The load reads the same records back. It fills the communication
 * dialog first. Then, section by section, it opens a new monitor window, fills the monitor
 * configuration dialog for that window and applies it. Pauses that handle events let the windows
 * paint while the load runs. A conversion error ends the reading, but what was already applied
 * stays.
 */
#include "main/shell/forms/monitor_file_forms.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "platform/delphi_time.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/quoted_text.h"
#include "platform/regular_file.h"
#include "platform/ui.h"
#include "platform/ui/paint_while_busy.h"
#include "platform/ui/win_colour.h"
#include "platform/ui/user_job.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>

#include <filesystem>

namespace {

using namespace MonitorFile;

// The message table entry whose text names a pen without a device. Pens with that name or with no
// name are not saved.
constexpr int kNoneMessage = 34;
// Ordinals of the line styles in the file: a solid line and a dotted one.
constexpr int kSolidStyle = 0;
constexpr int kDottedStyle = 2;

// Shorthands for the cp1252 conversions of the dialogs' texts.
QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }
std::string S(const QString& text) { return Cp1252::FromQString(text); }

// What the save tells of a window whose recording's folder the file cannot keep: the window records
// there while it is open, and opens without history when the file is loaded.
QString UnkeptFolderText(const QString& window, const std::string& recording) {
    // Names the recording's folder, its parent path, because the folder is what the file cannot
    // keep.
    return QString::fromUtf8("A janela \"%1\" grava o histórico na pasta \"%2\", mas o arquivo de monitoração não "
                             "pode guardar o nome dessa pasta: carregado, ele abre a janela sem histórico.")
        .arg(window, PathText::ToWidget(std::filesystem::path(recording).parent_path().string()));
}

// The plot only tells whether a series is dotted, so every series is saved as one of these two
// styles.
int StyleOf(const FileChartPlot& chart, int series) { return chart.SeriesDotted(series) ? kDottedStyle : kSolidStyle; }

}  // namespace

// ---- Writing ------------------------------------------------------------------------------------

CommConfig MonitorFileForms::GatherComm() {
    TFormConfigure& configure = *main_.Comm().FormConfigure;
    TFormAdvance& advance = *main_.Comm().FormAdvance;
    CommConfig comm;
    QComboBox& ports = *configure.ComboPort;
    // With no port chosen but ports listed, the first one is selected with its signals blocked, so
    // the dialog's port handlers do not run.
    if (ports.currentIndex() < 0 && ports.count() > 0) {
        const QSignalBlocker block(&ports);
        ports.setCurrentIndex(0);
    }
    // Entry 0 is TCP: Port is 0 and Baud carries the IP address. A serial entry gives the port
    // number parsed from its text and the chosen baud. An empty list leaves both at their
    // defaults.
    if (ports.currentIndex() == 0) {
        comm.Port = 0;
        comm.Baud = configure.IpAddress();
    } else if (ports.currentIndex() > 0) {
        comm.Port = TFormConfigure::GetPortNumber(S(ports.currentText()));
        comm.Baud = S(configure.ComboBaud->currentText());
    }
    comm.Timeout = std::to_string(g_TimeoutMs.load());
    // Without the acquisition thread, the read interval is saved as 0.
    comm.ReadTime = main_.ThreadMain ? main_.ThreadMain->GetInterval() : 0;
    // The port the Modbus TCP link uses: the field shows it only once the dialog has been opened.
    comm.PortaTCP = advance.TcpPort;
    // Rows count from 1, and row r goes to Devices[r-1]. A row is saved only when column 3 and the
    // model are filled and the address is neither empty nor "0". A skipped row stays empty in the
    // file.
    for (int row = 1; row <= MaxDeviceRows; ++row) {
        const std::string address = configure.Cell(1, row);
        const std::string model = configure.Cell(2, row);
        if (configure.Cell(3, row).empty() || address.empty() || address == "0" || model.empty())
            continue;
        // The label comes from RowLabels, indexed by the 1-based row, not from column 3.
        comm.Devices[static_cast<std::size_t>(row - 1)] =
            DeviceLine{address, model, configure.RowLabels[static_cast<std::size_t>(row)]};
    }
    return comm;
}

GraphConfig MonitorFileForms::GatherGraph(TFormGraph& window) const {
    const std::string none = main_.Messages[kNoneMessage];
    MonitorWindowState& s = window.State();
    const FileChartPlot& chart = *window.Chart1();
    GraphConfig graph;
    DeviceListLock lock;  // the recorder reads the pen table and the constants
    // Skipped pens leave their slot empty, so every saved pen keeps its index.
    for (int p = 0; p < kLivePenCount; ++p) {
        const std::string& device = s.PenDeviceName[p];
        if (device.empty() || device == none)
            continue;
        const PEN_CONF& conf = s.PenConf[p];
        PenLine pen;
        pen.Device = device;
        pen.Channel = s.PenChannel[p];
        pen.Tag = window.PenTag(p);
        pen.Unit = window.PenUnit(p);
        pen.Decimals = std::to_string(s.Decimals[p]);
        pen.Color = static_cast<int32_t>(chart.SeriesColour(p));
        pen.Style = StyleOf(chart, p);
        pen.Width = chart.SeriesWidth(p);
        pen.Sound = s.Sound[p];
        pen.AlarmLow = conf.AlarmLow;
        pen.Low = conf.Low;
        pen.AlarmHigh = conf.AlarmHigh;
        pen.High = conf.High;
        pen.Acknowledge = conf.Acknowledge;
        graph.Pens[static_cast<std::size_t>(p)] = pen;
    }
    const CConstante& constants = *s.Constants;
    // Constants are saved only when at least one is enabled. Both lines are then written, and a
    // disabled one carries Enabled false.
    if (constants.GetEnabled1() || constants.GetEnabled2()) {
        std::array<ConstLine, 2> lines{};
        for (int which = 1; which <= 2; ++which) {
            const CONST_CONF& entry = constants.Entry(which);
            // Constant 1 uses series kConst1Series and constant 2 the series after it.
            const int series = TFormGraph::kConst1Series + which - 1;
            lines[static_cast<std::size_t>(which - 1)] =
                ConstLine{entry.Enabled,
                          entry.Value,
                          entry.Tag,
                          entry.Unit,
                          entry.Name,
                          static_cast<int32_t>(chart.SeriesColour(series)),
                          StyleOf(chart, series),
                          chart.SeriesWidth(series)};
        }
        graph.Constants = lines;
    }
    graph.Title = s.Title;
    // History is saved only for a window whose history object has a file name.
    if (s.History && !s.History->GetFileName().empty()) {
        // As the last Apply left it, not as the box may have been ticked since.
        const bool createNew = main_.MonitorWindows().FormConfMonitor().NewHistory;
        graph.History = HistoryConfig{s.History->GetFileName(), createNew, s.History->GetRecordInterval(),
                                      s.History->Average};
    }
    return graph;
}

bool MonitorFileForms::Save(const std::string& path) {
    const UserJob job;
    // Buffered: the writes collect in memory and reach the file only at UpdateFile, whose result
    // decides success.
    IniFile ini(path, IniFile::Mode::Buffered);
    const CommConfig comm = GatherComm();
    std::vector<GraphConfig> graphs;
    QStringList unkept;
    // Only TFormGraph windows are saved, in the main window's index order, which becomes the order
    // of the sections.
    for (QMdiSubWindow* frame : main_.ChildrenInIndexOrder())
        if (auto* window = dynamic_cast<TFormGraph*>(frame->widget())) {
            graphs.push_back(GatherGraph(*window));
            // Windows whose history path KeepsHistoryPath rejects are collected for one notice
            // after the write.
            if (const auto& history = graphs.back().History; history && !KeepsHistoryPath(*history))
                unkept << UnkeptFolderText(LiveWindowName(*window), history->FileName);
        }
    // Numbers are written with the system's decimal separator.
    WriteMonitorConfig(ini, comm, graphs, NumberText::SystemDecimalSeparator());
    if (ini.UpdateFile()) {
        // One information box lists every such window, one per line. It is shown only after a
        // successful write.
        if (!unkept.isEmpty())
            Ui::Get().Information(QString(), unkept.join('\n'));
        return true;
    }
    Ui::Get().Error(Q(main_.Messages[Msg::Attention]),
                    QString::fromUtf8("Não foi possível gravar o arquivo ") + PathText::ToWidget(path));
    return false;
}

// ---- Reading ------------------------------------------------------------------------------------

void MonitorFileForms::PauseForPaint() const {
    // Handles events until Pause has passed and sleeps at most 10 ms between rounds. With a Pause
    // of 25 ms, events run at about 0, 10, 20 and 25 ms. They run at least once even with a zero
    // Pause.
    QElapsedTimer clock;
    clock.start();
    do {
        HandleEventsHoldingInput();
        if (clock.elapsed() < Pause.count())
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, Pause.count() - clock.elapsed())));
    } while (clock.elapsed() < Pause.count());
}

void MonitorFileForms::FillComm(const CommConfig& comm) {
    TFormConfigure& configure = *main_.Comm().FormConfigure;
    QComboBox& ports = *configure.ComboPort;
    // Signals stay blocked for the whole fill, so setting the port does not run the dialog's own
    // port handlers.
    const QSignalBlocker block(&ports);
    try {
        // A missing or zero port means TCP: entry 0, whose IP edit gets the Baud field.
        const int port = comm.Port.value_or(0);
        if (port != 0) {
            ports.setCurrentIndex(configure.SelectPortByNumber(port));
            configure.ShowSerialViews();
            configure.SelectBaud(comm.Baud);
        } else {
            ports.setCurrentIndex(0);
            configure.ShowTcpViews();
            configure.EditIP->setText(Q(comm.Baud));
        }
    } catch (const std::exception&) {
        // If selecting the port or the baud throws, the fill falls back. With fewer than two
        // entries it uses TCP on 127.0.0.1. Otherwise it uses the first serial entry with the
        // saved baud.
        if (ports.count() < 2) {
            ports.setCurrentIndex(0);
            configure.ShowTcpViews();
            configure.EditIP->setText("127.0.0.1");
        } else {
            ports.setCurrentIndex(1);
            configure.ShowSerialViews();
            configure.SelectBaud(comm.Baud);
        }
    }
    // The timeout must parse as an integer, or the load stops here with a ConversionError.
    const auto timeout = NumberText::ParseDelphiInteger(comm.Timeout);
    if (!timeout)
        throw ConversionError(QuotedText::NotInteger(comm.Timeout));
    g_TimeoutMs = static_cast<int16_t>(*timeout);
    if (comm.PortaTCP) {
        // The port the link is to use, not only the field's text. The dialog's next showing puts
        // Preferencias.ini's port over it when that file holds one; the dialog's closing publishes
        // the port it keeps then, so a .mon saved afterwards names the port the link uses.
        TFormAdvance& advance = *main_.Comm().FormAdvance;
        advance.EditPortaModBusTCP->setText(Q(*comm.PortaTCP));
        advance.TcpPort = *comm.PortaTCP;
        main_.PublishTcpSettings();
    }
    // Every row is written. Rows without a device in the file are cleared, so devices from before
    // the load do not remain.
    for (int row = 1; row <= MaxDeviceRows; ++row) {
        const auto& device = comm.Devices[static_cast<std::size_t>(row - 1)];
        configure.SetCell(1, row, device ? device->Address : std::string());
        configure.SetCell(2, row, device ? device->Model : std::string());
        configure.SetCell(3, row, device ? device->Label : std::string());
    }
    configure.UpdateDeviceList();
}

bool MonitorFileForms::LoadGraph(const GraphConfig& graph) {
    // If no window can be made, false makes Load stop reading further sections.
    if (!main_.NewMonitorWindow(1))
        return false;
    // QPointer, because the window may close while the pauses handle events.
    QPointer<TFormGraph> window = dynamic_cast<TFormGraph*>(main_.LastFormGraph);
    TFormConfMonitor& dialog = main_.MonitorWindows().FormConfMonitor();
    // One pause per pen gives the new window time to paint. After each pause the window must still
    // exist and be Ready.
    for (int p = 0; p < kLivePenCount; ++p) {
        PauseForPaint();
        // Returning true lets Load go on with the next section.
        if (!window || !window->Ready)
            return true;  // closed meanwhile (its deletion may still wait): nothing to fill or apply
    }
    // The dialog is filled after the pauses, in one go: an activation in a pause pushes a window's
    // own state into the dialog and may point it at another window.
    dialog.SetTag(window);
    const std::string none = main_.Messages[kNoneMessage];
    for (int p = 0; p < kLivePenCount; ++p) {
        const auto& pen = graph.Pens[static_cast<std::size_t>(p)];
        // An empty pen gets the "none" name as device and channel, with empty tag, unit and
        // decimals, which clears whatever the row held.
        if (!pen) {
            dialog.SetPenRow(p, {none, none, "", "", ""});
            continue;
        }
        dialog.SetPenRow(p, {pen->Device, pen->Channel, pen->Tag, pen->Unit, pen->Decimals});
    }

    MonitorWindowState& s = window->State();
    FileChartPlot& chart = *window->Chart1();
    std::array<MonitorConstantRow, 2> constRows{};
    bool anyConstant = false;
    // Only enabled constants are applied. A disabled one leaves the window's constant as it was.
    if (graph.Constants) {
        CConstante& constants = *s.Constants;
        for (int which = 1; which <= 2; ++which) {
            const ConstLine& line = (*graph.Constants)[static_cast<std::size_t>(which - 1)];
            if (!line.Enabled)
                continue;
            anyConstant = true;
            const int series = TFormGraph::kConst1Series + which - 1;
            window->SetConstantShown(which, true);
            // Every style other than solid is shown dotted.
            chart.SetSeriesPen(series, static_cast<std::uint32_t>(line.Color), line.Width, line.Style != kSolidStyle);
            {
                DeviceListLock lock;
                which == 1 ? constants.SetEnabled1(true) : constants.SetEnabled2(true);
                which == 1 ? constants.SetValue1(line.Value) : constants.SetValue2(line.Value);
                // The colour is read back from the chart after SetSeriesPen, so the constant keeps
                // what the plot shows.
                which == 1 ? constants.SetColor1(chart.SeriesColour(series)) : constants.SetColor2(chart.SeriesColour(series));
            }
            constRows[static_cast<std::size_t>(which - 1)] = {line.Name, std::to_string(line.Value), line.Tag, line.Unit};
        }
    }
    // The dialog's constant rows are set only when some constant was enabled. The row of a
    // disabled constant is left empty.
    if (anyConstant)
        dialog.SetConstants(true, constRows[0], constRows[1]);

    dialog.SetTitle(graph.Title);
    if (graph.History) {
        const HistoryConfig& h = *graph.History;
        // The history name is built from the saved file name, whether a new history is made, and
        // today's date as text.
        const std::string name = HistoryNameFromFile(h.FileName, h.CreateNew, DelphiTime::DateToStr(DelphiTime::Now()));
        dialog.CheckBoxNovoHist->setChecked(h.CreateNew);
        dialog.SetAppendHistory(h.CreateNew);
        dialog.SetHistoryFields({true, name, h.SecondsToSave, h.Average});
    }

    // If any pen in the file carries the long form, pens without it lose their sound and alarms.
    // If none carries it, every pen takes only its colour and keeps its alarm settings.
    bool longForm = false;
    for (const auto& pen : graph.Pens)
        longForm = longForm || (pen && pen->LongForm);
    bool acknowledging = false;
    {
        DeviceListLock lock;  // the recorder reads the pen table
        for (int p = 0; p < kLivePenCount; ++p) {
            const auto& pen = graph.Pens[static_cast<std::size_t>(p)];
            if (!pen)
                continue;
            PEN_CONF& conf = s.PenConf[p];
            const auto colour = static_cast<std::uint32_t>(pen->Color);
            conf.Color = colour;
            if (!longForm || !pen->LongForm) {
                chart.SetSeriesColour(p, colour);
                if (longForm) {
                    s.Sound[p] = false;
                    conf.AlarmLow = conf.AlarmHigh = false;
                }
            } else {
                chart.SetSeriesPen(p, colour, pen->Width, pen->Style != kSolidStyle);
                s.Sound[p] = pen->Sound;
                conf.AlarmLow = pen->AlarmLow;
                if (pen->AlarmLow)
                    conf.Low = pen->Low;
                conf.AlarmHigh = pen->AlarmHigh;
                if (pen->AlarmHigh)
                    conf.High = pen->High;
                // Acknowledge is only ever set here, never cleared, so an acknowledge the window
                // already had stays.
                if (pen->Acknowledge)
                    conf.Acknowledge = true;
            }
            // Any pen with acknowledge, from the file or from before, shows and enables the
            // recognize-alarm button.
            acknowledging = acknowledging || conf.Acknowledge;
            window->Panel(p)->LabelValue->setStyleSheet(QString("color: %1;").arg(ToQColor(colour).name()));
        }
    }
    if (acknowledging) {
        window->btnRecognizeAlarm()->show();
        window->btnRecognizeAlarm()->setEnabled(true);
    }
    // Applies the filled dialog to the window.
    const ApplyResult applied = dialog.ApplyLoadedWindow();
    if (applied == ApplyResult::Refused || applied == ApplyResult::FocusFile) {
        // Refused (its message shown; a history file that cannot take the window's records is no
        // refusal): no half-built window stays; the next sections are read on.
        window->SetCloseConfirmed(true);
        // The MDI frame is closed when there is one, so the frame goes together with the window.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->close();
        else
            window->close();
    }
    // True even after a refusal, so Load reads the next sections.
    return true;
}

bool MonitorFileForms::Load(const std::string& path) {
    const UserJob job;
    // A file that cannot be opened for reading returns false and changes nothing.
    if (!OpensForReading(path))
        return false;
    IniFile ini(path, IniFile::Mode::Buffered);
    try {
        FillComm(ReadCommConfig(ini));
        // Sections run from 1 to MaxGraphSections. A missing section is skipped, and a window that
        // cannot be made stops the rest.
        for (int n = 1; n <= MaxGraphSections; ++n) {
            PauseForPaint();
            const std::optional<GraphConfig> graph = ReadGraphConfig(ini, n);
            if (graph && !LoadGraph(*graph))
                break;
        }
    } catch (const ConversionError& error) {
        // The reading ends here; what was applied before stays.
        Ui::Get().Error(Q(main_.Messages[Msg::Attention]), QString::fromUtf8(error.what()));
        // True: the file was read up to the error.
        return true;
    }
    // Reached only after a full read. With AutoComm, an idle acquisition thread is started.
    // Without it, play is enabled only when both play and stop are disabled.
    if (main_.AutoComm) {
        if (main_.ThreadMain && !main_.ThreadMain->GetActive())
            main_.ThreadMain->SetActive(true);
    } else {
        QAction* play = main_.findChild<QAction*>("SButtonPlayComm");
        QAction* stop = main_.findChild<QAction*>("SButtonStopComm");
        if (play && stop && !play->isEnabled() && !stop->isEnabled())
            play->setEnabled(true);
    }
    return true;
}
