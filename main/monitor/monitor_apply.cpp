#include "main/monitor/monitor_apply.h"

#include "main/device/file_utils.h"
#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/history_name.h"
#include "main/history/live_file.h"
#include "main/history/recordings.h"
#include "main/monitor/apply_passes.h"
#include "main/monitor/live_pen_reading.h"
#include "main/monitor/recording_plan.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/quoted_text.h"
#include "platform/regular_file.h"
#include "platform/ui.h"

#include <optional>
#include <stdexcept>

namespace {

QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }

void Show(const QString& text) { Ui::Get().Message(Ui::Icon::None, QString(), text); }
void Show(const std::string& text) { Show(Q(text)); }

// A decimals field: one digit or empty (0). Anything else is a conversion error naming the text.
int DecimalsOf(const std::string& text) {
    if (text.empty())
        return 0;
    if (const auto value = NumberText::ParseDecimalInteger(text))
        return *value;
    throw std::invalid_argument(QuotedText::NotInteger(text));
}

int IntegerOf(const std::string& text) {
    if (const auto value = NumberText::ParseDelphiInteger(text))
        return *value;
    throw std::invalid_argument(QuotedText::NotInteger(text));
}

// A file holds a recording to continue. What a recorder makes when it creates its file, its header
// alone, holds none: it is created anew.
bool HasData(const std::string& path) { return LiveFileHoldsRecords(path); }

// The window's recorder for the plan, following the window's pen table and decimal places. One that
// creates its file makes it now with its header, so a file that cannot be made (a folder that cannot
// be written, a full disk) is known at once (null) and nothing of it is left behind.
CHistory* CreateRecorder(const RecordingPlan& plan, bool append, MonitorWindowState& s) {
    CHistory* recorder = CreateHistory(plan.Request, append ? HistoryAppend : HistoryCreate, s.Constants.get());
    recorder->SetPenTable(s.PenConf.data());
    recorder->SetPenDecimals(s.Decimals.data());
    // The constant lines of the header are the plan's: the window takes them after the recorder.
    if (!append && !recorder->MakeFile(&plan.Constants)) {
        ReleaseHistory(recorder);
        return nullptr;
    }
    return recorder;
}

// The recorder records what the window shows: the same devices and channels on its pens, with the
// same decimal places.
bool RecordsWindowPens(const CHistory& recorder, const MonitorWindowState& s) {
    DeviceListLock lock;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLivePenCount); ++i) {
        if (recorder.Request.Devices[i] != s.PenDeviceName[i] || recorder.Request.Channels[i] != s.PenChannel[i] ||
            (recorder.PenDecimals && recorder.PenDecimals[i] != s.Decimals[i]))
            return false;
    }
    return true;
}

// A recorder that records the window's pens follows the window's pen table and decimal places again.
void FollowWindow(CHistory& recorder, MonitorWindowState& s) {
    recorder.SetPenTable(s.PenConf.data());
    recorder.SetPenDecimals(s.Decimals.data());
}

// Once Apply is over, however it ends, a recorder that records what the window shows follows the
// window's pen settings again; one kept with other pens or decimal places keeps its own.
struct FollowWindowOnceApplied {
    MonitorWindowState& s;
    ~FollowWindowOnceApplied() {
        if (s.History && RecordsWindowPens(*s.History, s))
            FollowWindow(*s.History, s);
    }
};

QString CannotCreateText(const std::string& path, const MonitorApplyTexts& texts) {
    return Q(texts.CannotCreate) + PathText::ToWidget(path);
}

// A window's caption while it records: the name as the field holds it, whole.
QString RecordingCaption(const std::string& name, const MonitorApplyTexts& texts) {
    return PathText::ToWidget(name) + " - " + Q(texts.MonitoringCaption);
}

// What a window read from a monitoring file tells when it does not record into the file the file
// names (`refused`, when that file could not take its records): the file it records into, or that it
// records nothing (`recorder` null) since `path` could not be made.
QString LoadedRecordingNotice(const std::optional<std::string>& refused, const CHistory* recorder,
                              const std::string& path, const MonitorApplyTexts& texts) {
    QString notice;
    if (refused)
        notice = Q(texts.FileRefused).arg(PathText::ToWidget(*refused)) + '\n';
    if (recorder)
        return notice + Q(texts.NowRecordingInto) + PathText::ToWidget(path);
    return notice + CannotCreateText(path, texts) + '\n' + Q(texts.NoHistory);
}

// The window's recorder replaced by one for the plan. The old one is released only once the new
// one's file is made; when it cannot be, the old one goes on recording (false).
bool ReplaceRecorder(MonitorWindowState& s, const RecordingPlan& plan, bool append) {
    CHistory* replacement = CreateRecorder(plan, append, s);
    if (!replacement)
        return false;
    ReleaseHistory(s.History);
    s.History = replacement;
    return true;
}

// What the message says when a replacement's file cannot be made: the old recorder goes on.
QString StillRecordingText(const MonitorWindowState& s, const RecordingPlan& plan, const MonitorApplyTexts& texts) {
    return CannotCreateText(plan.Request.FilePath, texts) + '\n' + Q(texts.StillRecording) +
           PathText::ToWidget(s.History->GetFileName());
}

// The word owed for each pen whose device is not in the list ("Nenhum" is no device and owes none).
void TellMissingDevices(const MonitorApplyFields& fields, const MonitorApplyTexts& texts) {
    for (const MonitorPenRow& row : fields.Pens) {
        bool listed = false;
        {
            DeviceListLock lock;
            listed = FindDeviceByName(row.Device) != nullptr;
        }
        if (!listed && row.Device != texts.None)
            Ui::Get().Information(QString(), Q(texts.DeviceMissing));
    }
}

// The box a recorder step shows before anything changes; the answer to its question, Yes where it
// asks none.
Ui::Answer TellAboutRecorder(RecorderStep step, const MonitorApplyTexts& texts) {
    switch (step) {
    case RecorderStep::KeepWarned:
        Ui::Get().Warning(Q(texts.Attention), Q(texts.PensChanged));
        return Ui::Answer::Yes;
    case RecorderStep::ReplaceAsked:
    case RecorderStep::NewFileAsked:
        return Ui::Get().Ask(Ui::Icon::Question, QString(), Q(texts.NewFileQuestion), Ui::Buttons::YesNo);
    case RecorderStep::Create:
    case RecorderStep::Keep:
        break;
    }
    return Ui::Answer::Yes;
}

}  // namespace

MonitorApplyTexts BuiltinApplyTexts() {
    auto u = [](const char* utf8) { return Cp1252::FromUtf8(utf8); };
    return {u("Nenhum"),
            u("Posição do Ponto Decimal deve estar entre 0 e 3!"),
            u("Informe o nome do arquivo de histórico!"),
            u("Dispositivo não encontrado"),
            u("Monitoração e Aquisição"),
            u("Criar novo arquivo histórico?"),
            u("Houve mudança nas penas. O arquivo histórico não pode ser utilizado com esta alteração. "
              "Reinicie o histórico."),
            u("Atenção"),
            u("A Porta Serial configurada está em uso ou é inexistente"),
            StorableNameQuestion(),
            u("Não foi possível criar o arquivo de histórico "),
            u("O histórico continua sendo gravado no arquivo "),
            u("O arquivo de histórico %1 já é gravado por outra janela."),
            u("O arquivo de histórico %1 não pode receber os registros desta janela."),
            u("O histórico passa a ser gravado no arquivo "),
            u("A monitoração desta janela segue sem histórico.")};
}

std::string RecordedHistoryPath(const std::string& name) {
    return name.find(".hst") != std::string::npos ? name : name + ".hst";
}

ApplyResult ApplyMonitorConfiguration(MonitorApplyFields& fields, MonitorApplyMembers& members, MonitorWindow& window,
                                      MonitorApplyHost& host, const MonitorApplyTexts& texts, ApplySource source) {
    const bool loaded = source == ApplySource::MonitorFile;
    MonitorWindowState& s = window.State();
    // 1-3. The acquisition and the history thread go on while the checks' boxes wait; they are held
    // once nothing is left to ask, while the window, its devices and its recorder change. A refusal
    // leaves them running as they ran.
    ApplyPasses passes(host);
    members.WasAcquiring = passes.AcquisitionRan() && !host.AutoComm();

    // 4. Decimal places.
    std::array<int, kLivePenCount> decimals{};
    for (int i = 0; i < kLivePenCount; ++i) {
        decimals[i] = DecimalsOf(fields.Pens[i].Decimals);
        if (decimals[i] < 0 || decimals[i] > 3) {
            Show(texts.DecimalsRange);
            return ApplyResult::Refused;
        }
    }

    // 5. The history file: one whose recording the new records would not fit is never continued.
    // A switch to a file that cannot be made leaves the name as typed and the members as they were,
    // with the old recorder.
    const std::string typedName = fields.HistFileName;
    const MonitorApplyMembers before = members;
    const auto keepOldRecorder = [&](const QString& message) {
        fields.HistFileName = typedName;
        members.AppendHistory = before.AppendHistory;
        members.NewHistory = before.NewHistory;
        passes.LetGo();
        Show(message);
        return ApplyResult::Refused;
    };
    std::string path;
    std::optional<RecordingPlan> plan;
    std::optional<std::string> refusedFile;  // a loaded window's file that cannot take its records
    bool makeable = true;                    // a file, or nothing yet, at the path: a recorder may make it
    if (fields.History) {
        if (fields.HistFileName.empty()) {
            Show(texts.NoFileName);
            return ApplyResult::Refused;
        }
        // The file's own name is kept in the monitoring file, so it is settled here; its folders are
        // used as they are named.
        if (!IsStorableHistoryName(fields.HistFileName)) {
            const auto answer = Ui::Get().Ask(Ui::Icon::Question, Q(texts.Attention), Q(texts.InvalidChars),
                                              Ui::Buttons::YesNo);
            if (answer != Ui::Answer::Yes)
                return ApplyResult::FocusFile;
            fields.HistFileName = StorableHistoryName(fields.HistFileName);
            return ApplyResult::Refused;
        }
        plan = PlanRecording(fields, decimals, texts.None);
        path = RecordedHistoryPath(fields.HistFileName);
        if (fields.NewHistoryFile) {
            if (FindFileExists(path)) {
                path = NewHistoryPath(path, host.Today(), *plan);
                fields.HistFileName = path;
            }
            members.NewHistory = true;
            members.AppendHistory = false;
        } else {
            members.NewHistory = false;
            if (FindFileExists(path))
                members.AppendHistory = true;
            // Two recorders never add to one file: their records would come twice, or under a header
            // that is not theirs.
            const bool anotherWindows = FileRecordedByAnotherRecorder(path, s.History);
            const bool refused = anotherWindows || (!s.History && HasData(path) && !plan->FileTakes(path));
            if (refused && loaded) {
                refusedFile = path;
                path = NewHistoryPath(path, host.Today(), *plan);
                fields.HistFileName = path;
            } else if (anotherWindows) {
                Ui::Get().Warning(Q(texts.Attention), Q(texts.RecordedByAnotherWindow).arg(PathText::ToWidget(path)));
                return ApplyResult::FocusFile;
            } else if (refused) {
                if (!OnlyIntervalKeepsOut(*plan, path)) {
                    Ui::Get().Warning(Q(texts.Attention), Q(texts.PensChanged));
                    return ApplyResult::Refused;
                }
                // A file keeps one interval: the new one goes into a new file, named as
                // "Criar Novo Arquivo" would name it.
                if (Ui::Get().Ask(Ui::Icon::Question, QString(), Q(texts.NewFileQuestion), Ui::Buttons::YesNo) !=
                    Ui::Answer::Yes)
                    return ApplyResult::Refused;
                path = NewHistoryPath(path, host.Today(), *plan);
                fields.HistFileName = path;
            }
        }
        // A FIFO, a device or a folder of the name is never recorded into: opening one for
        // writing would wait for a reader for good.
        if (!IsRegularOrAbsent(path)) {
            if (!loaded) {
                Show(CannotCreateText(path, texts));
                return ApplyResult::Refused;
            }
            makeable = false;
        }
        plan->Request.FilePath = path;
    }

    // What the pens (step 6) and the recorder (step 8) tell or ask, before anything changes. A file
    // that took records while a box waited (the window's own recorder writing into it) may call for
    // another step: that one is told or asked in turn.
    TellMissingDevices(fields, texts);
    std::optional<RecorderStep> step;
    Ui::Answer answer = Ui::Answer::Yes;
    for (;;) {
        if (fields.History) {
            step = DecideRecorderStep(s.History, *plan, HasData(path));
            answer = TellAboutRecorder(*step, texts);
        }
        passes.Hold();
        if (!step || DecideRecorderStep(s.History, *plan, HasData(path)) == *step)
            break;
        passes.LetGo();
    }
    ClearAnsweredFlags();

    // 6. Pens. A recorder the window has goes on with the pens' settings it has until step 8 keeps
    // or replaces it.
    if (s.History)
        s.History->KeepOwnPenSettings();
    const FollowWindowOnceApplied follow{s};
    int active = 0;
    for (int i = 0; i < kLivePenCount; ++i) {
        MonitorPenRow& row = fields.Pens[i];
        {
            DeviceListLock lock;
            CDevice* device = FindDeviceByName(row.Device);
            s.PenDevice[i] = device;
            if (device) {
                device->Title = fields.Title;
                device->Polled = true;
                s.PenConf[i].Enabled = true;
                for (int k = 0; k < kLivePenCount; ++k) {
                    device->Decimals[static_cast<std::size_t>(k)] = static_cast<uint8_t>(decimals[k]);
                    device->Units[static_cast<std::size_t>(k)] = fields.Pens[k].Unit;
                }
                ++active;
            } else {
                s.PenConf[i].Enabled = false;
            }
        }
        window.SetPenShown(i, s.PenDevice[i] != nullptr);
        SettlePenRow(row, s.PenDevice[i] != nullptr);
        if (!s.PenDevice[i]) {
            window.SetValueText(i, "----");
            decimals[i] = 0;
        }
        s.PenChannel[i] = PenChannelName(fields, i);
        s.PenDeviceName[i] = row.Device;
        window.SetPenLabels(i, row.Tag, row.Unit);
        s.Decimals[i] = static_cast<int8_t>(decimals[i]);
    }

    // 7. Title.
    window.SetChartTitle(fields.Title);
    s.Title = fields.Title;

    // 8. The recorder.
    std::optional<QString> notice;  // a loaded window's word on where it records
    if (fields.History) {
        const HIST_ID& request = plan->Request;
        // Only a file with data is continued; any other is created.
        members.AppendHistory = HasData(path);
        const QString caption = RecordingCaption(fields.HistFileName, texts);
        bool keep = false;  // the recorder goes on as it was, interval and mode included
        switch (*step) {
        case RecorderStep::Create:
            s.History = makeable ? CreateRecorder(*plan, members.AppendHistory, s) : nullptr;
            if (s.History) {
                window.SetCaption(caption);
            } else if (!loaded) {
                passes.LetGo();
                Show(CannotCreateText(request.FilePath, texts));
                return ApplyResult::Refused;
            }
            // A window read from a monitoring file opens all the same, and says where it records.
            if (loaded && (refusedFile || !s.History))
                notice = LoadedRecordingNotice(refusedFile, s.History, request.FilePath, texts);
            break;
        case RecorderStep::Keep:
            break;
        case RecorderStep::KeepWarned:
            members.AppendHistory = false;
            keep = true;
            break;
        case RecorderStep::NewFileAsked:
            // A file keeps one interval: the new one starts a new file beside it, as "Criar Novo
            // Arquivo" would name it.
            if (answer != Ui::Answer::Yes)
                return ApplyResult::Refused;
            path = NewHistoryPath(path, host.Today(), *plan);
            fields.HistFileName = path;
            plan->Request.FilePath = path;
            members.AppendHistory = HasData(path);
            if (!ReplaceRecorder(s, *plan, members.AppendHistory))
                return keepOldRecorder(StillRecordingText(s, *plan, texts));
            window.SetCaption(RecordingCaption(path, texts));
            break;
        case RecorderStep::ReplaceAsked:
            if (answer != Ui::Answer::Yes)
                return ApplyResult::Refused;
            if (!ReplaceRecorder(s, *plan, false))
                return keepOldRecorder(StillRecordingText(s, *plan, texts));
            window.SetCaption(caption);
            break;
        }
        if (!keep && s.History) {
            SetHistoryInterval(s.History, request.RecordInterval);
            DeviceListLock lock;
            if (fields.Average) {
                s.History->Average = true;
                s.History->Instantaneous = false;
            } else if (fields.Instant) {
                s.History->Instantaneous = true;
                s.History->Average = false;
            }
        }
    }

    // 9. Constant lines.
    for (int which = 1; which <= 2; ++which) {
        const MonitorConstantRow& row = fields.ConstantRows[static_cast<std::size_t>(which - 1)];
        CConstante& c = *s.Constants;
        const bool on = fields.Constants && !row.Name.empty();
        window.SetConstantShown(which, on);
        DeviceListLock lock;
        if (on) {
            const int value = IntegerOf(row.Value);
            which == 1 ? c.SetValue1(value) : c.SetValue2(value);
        }
        SetConstantTexts(c, which, on, row);
    }

    // 10. Refresh.
    if (active > 0)
        s.FirstPointDrawn.fill(false);
    window.SetRefreshRunning(active > 0);

    // 11. Use counts: the counts held go back, the shown pens count again.
    {
        DeviceListLock lock;
        for (int i = 0; i < kLivePenCount; ++i) {
            if (s.PenCounted[i] && IsListedDevice(s.PrevPenDevice[i]) && s.PrevPenDevice[i]->UseCount > 0)
                --s.PrevPenDevice[i]->UseCount;
            s.PenCounted[i] = window.PenShown(i) && s.PenDevice[i];
            if (s.PenCounted[i])
                ++s.PenDevice[i]->UseCount;
            s.PrevPenDevice[i] = s.PenDevice[i];
        }
    }

    // 12-14. The link; the history thread runs again. Without a link the acquisition stays paused:
    // there is nothing to read while the message waits.
    const auto tellNotice = [&] {
        if (notice)
            Ui::Get().Warning(Q(texts.Attention), *notice);
    };
    if (!host.LinkOpen() && !host.OpenLink()) {
        ClearAnsweredFlags();
        passes.ReleaseGate();
        passes.Settled();
        tellNotice();
        Show(texts.PortInUse);
        return ApplyResult::LinkFailed;
    }
    ClearAnsweredFlags();
    passes.ReleaseGate();

    // 15. Acquisition.
    if (host.AutoComm() || members.WasAcquiring) {
        if (!host.AcquisitionActive())
            host.SetAcquisitionActive(true);
    } else {
        PauseAcquisition(host);
    }
    passes.Settled();
    tellNotice();
    return ApplyResult::Applied;
}
