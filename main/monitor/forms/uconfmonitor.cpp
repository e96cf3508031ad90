/*
 * Runs the pen configuration dialog of a live chart window. There is one row per pen for device,
 * channel, tag, unit and decimals, plus a title, the history recording settings and two constant
 * rows. The window first pushes its current state in through SetPenRow, SetConstants, SetTitle and
 * SetHistoryFields; the user edits, and Apply collects Fields(), passes them with the host to
 * ApplyMonitorConfiguration, then writes back what it rewrote. Changing a pen's device pauses
 * acquisition through the host and records in runBeforePause_ whether it was running, so hideEvent
 * can restart it when the dialog closes without a successful Apply. hideEvent also clears the rows
 * so the next showing starts from what the window pushes.
 */
#include "main/monitor/forms/uconfmonitor.h"

#include "main/device/plugin_binding.h"
#include "main/device/umanager.h"
#include "main/frame/language.h"
#include "main/monitor/acquisition_during_box.h"
#include "main/monitor/live_pen_reading.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/number_text.h"
#include "platform/ui.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/key_press_filter.h"
#include "platform/ui/typing_limit.h"
#include "platform/ui/up_down_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Q and S convert between the cp1252 strings held by the program and the widgets' QString texts.
QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }
std::string S(const QString& text) { return Cp1252::FromQString(text); }
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

std::string Line(int index) { return TranslatedLineOrEmpty(index); }

// When a pen's model caption equals this text, choosing that device sets the pen's decimals to
// "1".
const char* const kDecimalOneModel = "KUV_485_LCD";
// Opened by F1 in keyPressEvent.
const char* const kHelpTopic = "Plotmir.chm::html/pltm6ur6.htm";
// The constant values the up-down buttons step through.
constexpr int kConstantMin = -5000;
// The range the up-down buttons of the constant values step within.
constexpr int kConstantMax = 5000;

// The model panel of a pen: a framed label that reports clicks.
class ClickableLabel : public QLabel {
public:
    // Drawn as a sunken panel so it reads as a box; its text is the pen's model caption.
    ClickableLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }

protected:
    // The base handler runs first; the callback then runs through guarded.
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        guarded(onClick_);
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

// The message texts start as built-in Portuguese and are replaced in Language when a language is
// loaded. Every widget is created here with the dialog as parent, so BuildLayout only arranges
// them.
TFormConfMonitor::TFormConfMonitor(ConfMonitorHost& host, QWidget* parent)
    : QDialog(parent), Texts(BuiltinApplyTexts()), ReadTexts(BuiltinLoggerReadTexts()),
      FillAllQuestion(Cp1252::FromUtf8(
          "Preencher todos os parâmetros para o Vireon? O Vireon deverá estar conectado e energizado.")),
      NoActiveChannels(Cp1252::FromUtf8("Não há canais ativos neste dispositivo!")), WaitCaption("Aguarde ..."),
      ReadingLoggerTags("Lendo tags do Vireon..."), ReadingPenTags("Lendo tags internos da Pena"),
      SearchQuestion(Cp1252::FromUtf8("Pesquisar pelos registradores habilitados do Vireon(Sulmara)? O dispositivo "
                                      "deve estar conectado e energizado")),
      SearchFailed(Cp1252::FromUtf8("Vireon(Sulmara) não encontrado ou já em uso!")), EditTitle(new QLineEdit(this)),
      CheckHistory(new QCheckBox(T("&Histórico"), this)), LabelHistFileName(new QLabel(T("Arquivo:"), this)),
      EditHistFileName(new QLineEdit(this)), ButtonHistFileName(new QPushButton("...", this)),
      CheckBoxNovoHist(new QCheckBox(T("&Criar Novo Arquivo"), this)),
      LabelSecToSave(new QLabel(T("Taxa de Gravação (em seg):"), this)), SpinSecToSave(new QSpinBox(this)),
      LabelMode(new QLabel(T("Modo:"), this)), RadioInstant(new QRadioButton(T("Instantâneo"), this)),
      RadioAverage(new QRadioButton(T("Média"), this)), RadioMinimum(new QRadioButton(T("Mínimo"), this)),
      RadioMaximum(new QRadioButton(T("Máximo"), this)), CheckConst(new QCheckBox(T("&Constantes"), this)),
      ButtonApply(new QPushButton(T("&Aplicar"), this)), ButtonClose(new QPushButton(T("&Fechar"), this)),
      host_(host) {
    setObjectName("FormConfMonitor");
    setWindowTitle(T("Configuração das Penas"));
    BuildLayout();
    if (g_LanguageLoaded)
        Language();
    // toggled fires only on a change, so the history fields are set once here to match the
    // unchecked box, with Minimum and Maximum disabled.
    CheckHistoryClick();
    // The constant rows start disabled, matching the unchecked CheckConst.
    SetConstantControlsEnabled(false);
}

void TFormConfMonitor::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* pens = new QGridLayout;
    outer->addLayout(pens);
    const char* headings[] = {"", "Dispositivo", "Nome", "Parâmetro", "Tag", "Unid.", "Dec."};
    const char* headingNames[] = {"", "LabelDev", "LabelName", "LabelPar", "LabelTag", "LabelUnit", "LabelDec"};
    // There are seven columns; the first heading is empty because it stands above the "Pena n"
    // labels. Pen i goes in grid row i + 1.
    for (int c = 0; c < 7; ++c) {
        auto* heading = new QLabel(T(headings[c]), this);
        heading->setObjectName(headingNames[c]);
        pens->addWidget(heading, 0, c);
    }
    for (int i = 0; i < kLivePenCount; ++i) {
        PenRow& r = rows_[static_cast<std::size_t>(i)];
        const QString n = QString::number(i + 1);
        r.Label = new QLabel(T("Pena ") + n, this);
        r.PanelDev = new ClickableLabel([this, i] { PanelDevPenClick(i); }, this);
        r.DevName = new QComboBox(this);
        r.DevPar = new QComboBox(this);
        r.Tag = new QLineEdit(this);
        r.Unit = new QLineEdit(this);
        r.Dec = new QLineEdit(this);
        r.Label->setObjectName("LabelP" + n);
        r.PanelDev->setObjectName("PanelDevPen" + n);
        r.DevName->setObjectName("ComboDevNamePen" + n);
        r.DevPar->setObjectName("ComboDevParPen" + n);
        r.Tag->setObjectName("EditTag" + n);
        r.Unit->setObjectName("EditUnit" + n);
        r.Dec->setObjectName("EditDec" + n);
        r.PanelDev->setMinimumWidth(110);
        // Every pen but the first gets this tooltip.
        if (i > 0)
            r.PanelDev->setToolTip(T("Lê tags internos"));
        r.DevName->setMinimumWidth(110);
        r.DevPar->setMinimumWidth(130);
        // The tag is limited to 8 characters and the unit to 6, both kept to cp1252. The decimals
        // field takes one character, and the key filter limits it to digits.
        LimitTyping(r.Tag, 8);
        LimitTyping(r.Unit, 6);
        KeepTypingToCp1252(r.Tag);
        KeepTypingToCp1252(r.Unit);
        LimitTyping(r.Dec, 1);
        r.Dec->setFixedWidth(28);
        KeyPressFilter::Install(r.Dec, DigitKeyFilter);
        // The device list holds only the "none" text until SetPenDevices fills it.
        r.DevName->addItem(Q(Texts.None));
        QWidget* cells[] = {r.Label, r.PanelDev, r.DevName, r.DevPar, r.Tag, r.Unit, r.Dec};
        for (int c = 0; c < 7; ++c)
            pens->addWidget(cells[c], i + 1, c);
        // currentIndexChanged also fires when code changes the selection, which is why SetPenRow,
        // SetPenDevices and TakeBack block it. The channel list uses activated instead, so the
        // setCurrentIndex calls in LoadDeviceParams do not reach ComboDevParPenChange.
        connect(r.DevName, &QComboBox::currentIndexChanged, this,
                [this, i] { guarded([this, i] { ComboDevNamePenChange(i); }); });
        connect(r.DevPar, &QComboBox::activated, this, [this, i] { guarded([this, i] { ComboDevParPenChange(i); }); });
    }
    auto* titleRow = new QHBoxLayout;
    auto* labelTit = new QLabel(T("Título:"), this);
    labelTit->setObjectName("LabelTit");
    EditTitle->setObjectName("EditTitle");
    // The title is limited to 16 characters.
    LimitTyping(EditTitle, 16);
    KeepTypingToCp1252(EditTitle);
    titleRow->addWidget(labelTit);
    titleRow->addWidget(EditTitle, 1);
    outer->addLayout(titleRow);

    auto* history = new QGroupBox(this);
    auto* h = new QGridLayout(history);
    CheckHistory->setObjectName("CheckHistory");
    EditHistFileName->setObjectName("EditHistFileName");
    ButtonHistFileName->setObjectName("ButtonHistFileName");
    CheckBoxNovoHist->setObjectName("CheckBoxNovoHist");
    // Defaults: a new history file, a recording every 5 seconds (allowed 1 to 36000), and
    // instantaneous mode.
    CheckBoxNovoHist->setChecked(true);
    SpinSecToSave->setObjectName("SpinSecToSave");
    SpinSecToSave->setRange(1, 36000);
    SpinSecToSave->setValue(5);
    RadioInstant->setObjectName("RadioInstant");
    RadioAverage->setObjectName("RadioAverage");
    RadioMinimum->setObjectName("RadioMinimum");
    RadioMaximum->setObjectName("RadioMaximum");
    RadioInstant->setChecked(true);
    h->addWidget(CheckHistory, 0, 0);
    h->addWidget(CheckBoxNovoHist, 0, 1, 1, 2);
    h->addWidget(LabelHistFileName, 1, 0);
    h->addWidget(EditHistFileName, 1, 1, 1, 3);
    h->addWidget(ButtonHistFileName, 1, 4);
    h->addWidget(LabelSecToSave, 2, 0);
    h->addWidget(SpinSecToSave, 2, 1);
    h->addWidget(LabelMode, 3, 0);
    h->addWidget(RadioInstant, 3, 1);
    h->addWidget(RadioAverage, 3, 2);
    h->addWidget(RadioMinimum, 3, 3);
    h->addWidget(RadioMaximum, 3, 4);
    outer->addWidget(history);
    // The fields follow the box however it changes (a click, or a screen reader's toggle).
    connect(CheckHistory, &QCheckBox::toggled, this, [this] { CheckHistoryClick(); });
    connect(ButtonHistFileName, &QPushButton::clicked, this, [this] { guarded([this] { ButtonHistFileNameClick(); }); });

    auto* constants = new QGroupBox(this);
    auto* c = new QGridLayout(constants);
    CheckConst->setObjectName("CheckConst");
    c->addWidget(CheckConst, 0, 0);
    const char* constHeadings[] = {"Constante", "Valor", "Tag", "Unid."};
    const char* constHeadingNames[] = {"LabelConstDev", "LabelConstValue", "LabelConstTag", "LabelConstUnit"};
    // constLabels_ first gets these four headings, then the "Alta" and "Baixa" row labels below,
    // so SetConstantControlsEnabled can switch them all together.
    for (int k = 0; k < 4; ++k) {
        constLabels_.push_back(new QLabel(T(constHeadings[k]), constants));
        constLabels_.back()->setObjectName(constHeadingNames[k]);
        c->addWidget(constLabels_.back(), 0, k + 1);
    }
    for (int which = 1; which <= 2; ++which) {
        ConstRow& r = consts_[static_cast<std::size_t>(which - 1)];
        const QString n = QString::number(which);
        r.Name = new QLineEdit(constants);
        r.Value = new QLineEdit("0", constants);
        r.Tag = new QLineEdit(constants);
        r.Unit = new QLineEdit(constants);
        r.Name->setObjectName("EditConstName" + n);
        r.Value->setObjectName("EditConstValue" + n);
        r.Tag->setObjectName("EditConstTag" + n);
        r.Unit->setObjectName("EditConstUnit" + n);
        // The tag and unit are limited to 8 characters; the name has no length limit.
        LimitTyping(r.Tag, 8);
        LimitTyping(r.Unit, 8);
        for (QLineEdit* text : {r.Name, r.Tag, r.Unit})
            KeepTypingToCp1252(text);
        KeyPressFilter::Install(r.Value, DigitKeyFilter);
        // An emptied value field goes back to "0" when editing ends, so the value text is not left
        // empty.
        connect(r.Value, &QLineEdit::editingFinished, this, [value = r.Value] {
            if (value->text().isEmpty())
                value->setText("0");
        });
        r.UpDown = new UpDownButtons(r.Value, kConstantMin, kConstantMax, constants);
        r.UpDown->setObjectName("UpDownConstValue" + n);
        constLabels_.push_back(new QLabel(which == 1 ? "Alta" : "Baixa", constants));
        constLabels_.back()->setObjectName("LabelC" + n);
        auto* value = new QHBoxLayout;
        value->setSpacing(0);
        value->addWidget(r.Value);
        value->addWidget(r.UpDown);
        c->addWidget(constLabels_.back(), which, 0);
        c->addWidget(r.Name, which, 1);
        c->addLayout(value, which, 2);
        c->addWidget(r.Tag, which, 3);
        c->addWidget(r.Unit, which, 4);
    }
    outer->addWidget(constants);
    connect(CheckConst, &QCheckBox::toggled, this, [this] { CheckConstClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonApply->setObjectName("ButtonApply");
    ButtonClose->setObjectName("ButtonClose");
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonClose);
    outer->addLayout(buttons);
    // ButtonApplyClick returns an ApplyResult, and it is dropped here.
    connect(ButtonApply, &QPushButton::clicked, this, [this] { guarded([this] { ButtonApplyClick(); }); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCloseClick(); }); });
    ExitByCancel(*this, *ButtonClose);
}

void TFormConfMonitor::Language() {
    setWindowTitle(Q(Line(128) + ":"));
    for (int i = 0; i < kLivePenCount; ++i)
        Row(i).Label->setText(Q(Line(144) + " " + std::to_string(i + 1)));
    CheckHistory->setText(Q(Line(145)));
    CheckBoxNovoHist->setText(Q(Line(310)));
    LabelHistFileName->setText(Q(Line(84) + ":"));
    LabelSecToSave->setText(Q(Line(146) + ":"));
    LabelMode->setText(Q(Line(119) + ":"));
    RadioInstant->setText(Q(Line(147)));
    RadioAverage->setText(Q(Line(148)));
    RadioMinimum->setText(Q(Line(149)));
    RadioMaximum->setText(Q(Line(150)));
    ButtonApply->setText(Q(Line(151)));
    ButtonClose->setText(Q(Line(152)));
    CheckConst->setText(Q(Line(287)));
    // findChild looks the labels up by the object names given in BuildLayout. A renamed label
    // would come back null here.
    findChild<QLabel*>("LabelTit")->setText(Q(Line(138) + ":"));
    // LabelConstTag has no entry and keeps its built-in text.
    const std::pair<const char*, int> headings[] = {
        {"LabelDev", 113},      {"LabelName", 139},       {"LabelPar", 140},       {"LabelTag", 141},
        {"LabelUnit", 142},     {"LabelDec", 143},        {"LabelConstDev", 288},  {"LabelConstValue", 289},
        {"LabelConstUnit", 142}, {"LabelC1", 290},        {"LabelC2", 291}};
    for (const auto& [name, line] : headings)
        findChild<QLabel*>(name)->setText(Q(Line(line)));
    std::string* const texts[] = {&Texts.None,          &Texts.DecimalsRange,   &Texts.NoFileName,
                                  &Texts.DeviceMissing, &Texts.MonitoringCaption, &Texts.NewFileQuestion,
                                  &Texts.PensChanged,   &Texts.Attention,       &Texts.PortInUse,
                                  &Texts.InvalidChars};
    const int lines[] = {90, 156, 157, 159, 160, 161, 162, 163, 164, 279};
    for (std::size_t k = 0; k < std::size(lines); ++k)
        *texts[k] = Line(lines[k]);
    std::string* const readTexts[] = {&ReadTexts.NoDevice,       &ReadTexts.NoTags,    &ReadTexts.PortInUse,
                                      &ReadTexts.InputTypeError, &ReadTexts.TagsError, &ReadTexts.TitleError,
                                      &FillAllQuestion,          &NoActiveChannels,    &SearchQuestion,
                                      &SearchFailed,             &WaitCaption,         &ReadingLoggerTags,
                                      &ReadingPenTags};
    const int readLines[] = {177, 172, 173, 175, 176, 178, 169, 266, 346, 347, 170, 171, 174};
    for (std::size_t k = 0; k < std::size(readLines); ++k)
        *readTexts[k] = Line(readLines[k]);
}

// ---- what the window pushes in ---------------------------------------------------------------

void TFormConfMonitor::SetCaption(const QString& caption) { setWindowTitle(caption); }

// raise and activateWindow bring forward a dialog that is already visible, not only a hidden one.
void TFormConfMonitor::ShowDialog() {
    show();
    raise();
    activateWindow();
}

void TFormConfMonitor::HideDialog() { hide(); }

// The device is selected with signals blocked, so ComboDevNamePenChange (pause, questions,
// decimals) does not run. LoadDeviceParams then fills the channels for that device. findText gives
// -1 for a missing text, which leaves the combo with no selection.
void TFormConfMonitor::SetPenRow(int pen, const MonitorPenRow& row) {
    const PenRow& r = Row(pen);
    {
        const QSignalBlocker block(r.DevName);
        r.DevName->setCurrentIndex(r.DevName->findText(Q(row.Device)));
    }
    LoadDeviceParams(pen);
    r.DevPar->setCurrentIndex(r.DevPar->findText(Q(row.Channel)));
    r.Tag->setText(Q(row.Tag));
    r.Unit->setText(Q(row.Unit));
    r.Dec->setText(Q(row.Decimals));
}

// With CheckConst blocked, CheckConstClick does not run and cannot overwrite the rows with its
// defaults, so the enabled state is set directly instead.
void TFormConfMonitor::SetConstants(bool checked, const MonitorConstantRow& first, const MonitorConstantRow& second) {
    {
        const QSignalBlocker fill(CheckConst);
        CheckConst->setChecked(checked);
    }
    SetConstantControlsEnabled(checked);
    // The pointers pair first with which 1 and second with which 2.
    const MonitorConstantRow* rows[] = {&first, &second};
    for (int which = 1; which <= 2; ++which) {
        const ConstRow& r = Const(which);
        r.Name->setText(Q(rows[which - 1]->Name));
        r.Value->setText(Q(rows[which - 1]->Value));
        r.Tag->setText(Q(rows[which - 1]->Tag));
        r.Unit->setText(Q(rows[which - 1]->Unit));
    }
}

void TFormConfMonitor::SetTitle(const std::string& title) { EditTitle->setText(Q(title)); }

// The box is blocked while it is set, and CheckHistoryClick runs once at the end to match the
// fields. Average selects Average; anything else selects Instant, never Minimum or Maximum.
void TFormConfMonitor::SetHistoryFields(const MonitorHistoryFields& fields) {
    {
        const QSignalBlocker fill(CheckHistory);
        CheckHistory->setChecked(fields.Checked);
    }
    EditHistFileName->setText(PathText::ToWidget(fields.FileName));
    SpinSecToSave->setValue(fields.Seconds);
    (fields.Average ? RadioAverage : RadioInstant)->setChecked(true);
    CheckHistoryClick();
}

// ---- MonitorConfigPens -------------------------------------------------------------------------

std::string TFormConfMonitor::PenDeviceText(int pen) const { return S(Row(pen).DevName->currentText()); }

// The list is refilled with signals blocked, so neither clear nor the new selection runs
// ComboDevNamePenChange. A selected index of -1 leaves no item chosen.
void TFormConfMonitor::SetPenDevices(int pen, const std::vector<std::string>& items, int selected) {
    QComboBox* list = Row(pen).DevName;
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& item : items)
        list->addItem(Q(item));
    list->setCurrentIndex(selected);
}

std::string TFormConfMonitor::PenModelCaption(int pen) const { return S(Row(pen).PanelDev->text()); }

void TFormConfMonitor::SetPenModelCaption(int pen, const std::string& model) { Row(pen).PanelDev->setText(Q(model)); }

// The previous channel text is kept from before the clear so it can be chosen again. Only the
// model name is copied while the device list is locked; the plugin calls run after the lock is
// released. Parameter 0 gives the channel count as text, and parameters 1 to count give the names:
// a count of "3" adds three channels. A count that does not parse gives 0 channels. An empty model
// (device not found) leaves the list empty.
void TFormConfMonitor::LoadDeviceParams(int pen) {
    const PenRow& r = Row(pen);
    const QString previous = r.DevPar->currentText();
    const std::string label = S(r.DevName->currentText());
    r.DevPar->clear();
    std::string model;
    {
        DeviceListLock lock;
        if (CDevice* device = FindDeviceByName(label))
            model = device->GetModel();
    }
    if (!model.empty()) {
        std::string countText;
        CallDvGetDeviceParam(model, 0, countText);
        if (!countText.empty()) {
            const int count = NumberText::ParseDelphiInteger(countText).value_or(0);
            for (int k = 1; k <= count; ++k) {
                std::string name;
                CallDvGetDeviceParam(model, k, name);
                // Fields reads the item data into ChannelNames.
                r.DevPar->addItem(Q(name), Q(name));  // the item carries its channel name
            }
        }
        const int index = r.DevPar->findText(previous);
        // The previous channel is chosen again when the new device has it; otherwise the first
        // channel is chosen.
        r.DevPar->setCurrentIndex(index >= 0 ? index : 0);
    }
    // The panel's model caption is set in every case, including a device that was not found.
    SetPanelFromTable(pen);
}

void TFormConfMonitor::SetPanelFromTable(int pen) {
    SetPenModelCaption(pen, host_.ModelOfLabel(PenDeviceText(pen)));
}

// ---- handlers ----------------------------------------------------------------------------------

bool TFormConfMonitor::PauseForDeviceChange() {
    // Returns false, and changes nothing, when acquisition is not running. Otherwise it records
    // that it ran, stops it and waits for the current polling pass to end before the device or
    // channels change.
    if (!host_.AcquisitionActive())
        return false;
    runBeforePause_ = true;
    host_.SetAcquisitionActive(false);
    host_.WaitPassDone();
    return true;
}

void TFormConfMonitor::WhileAcquisitionRuns(const std::function<void()>& box) {
    // box runs while an AcquisitionDuringBox, given whether acquisition ran before the pause, is
    // alive; the box object ends when box returns.
    const AcquisitionDuringBox running(host_, runBeforePause_.value_or(false));
    box();
}

void TFormConfMonitor::RestoreAcquisition() {
    // If acquisition ran before the pause, it is restarted. If it did not run and there is no
    // automatic communication, it is stopped if running, and the method waits for the pass to end.
    if (WasAcquiring) {
        if (!host_.AcquisitionActive())
            host_.SetAcquisitionActive(true);
    } else if (!host_.AutoComm() && host_.AcquisitionActive()) {
        host_.SetAcquisitionActive(false);
        host_.WaitPassDone();
    }
}

// The order matters: acquisition is paused before the channel list is reloaded and the catalog is
// offered. Only pen 0 clears the answered flags and goes on to the logger question and
// RestoreAcquisition. For other pens, acquisition stays as the pause left it until Apply or
// hideEvent.
void TFormConfMonitor::ComboDevNamePenChange(int pen) {
    WasAcquiring = PauseForDeviceChange();
    if (pen == 0)
        ClearAnsweredFlags();
    LoadDeviceParams(pen);
    if (CatalogApplies(pen))
        OfferChannelCatalog(pen);
    const std::string model = PenModelCaption(pen);
    if (model == kDecimalOneModel)
        Row(pen).Dec->setText("1");
    if (pen == 0) {
        bool logger = false;
        {
            DeviceListLock lock;
            // The device list is locked only for this lookup, so it is not held while the question
            // below waits.
            logger = model == "Vireon" && FindDeviceByName(PenDeviceText(0)) != nullptr;
        }
        bool othersEmpty = true;
        // othersEmpty stays true only if pens 1 to the last have no model caption.
        for (int k = 1; k < kLivePenCount; ++k)
            othersEmpty = othersEmpty && PenModelCaption(k).empty();
        bool fill = false;
        // The offer to fill every pen appears only for a logger on pen 0 when history is not being
        // appended and no other pen has a device.
        if (logger && !AppendHistory && othersEmpty)
            WhileAcquisitionRuns([&] {
                fill = Ui::Get().Ask(Ui::Icon::Question, QString(), Q(FillAllQuestion), Ui::Buttons::YesNo) ==
                       Ui::Answer::Yes;
            });
        if (fill)
            FillAllPensFromLogger();
        RestoreAcquisition();
    }
}

// WasAcquiring becomes true when acquisition was paused here. It becomes false when acquisition
// was not running and there is no automatic communication. Otherwise it keeps its value.
void TFormConfMonitor::PauseAcquisition() {
    if (PauseForDeviceChange())
        WasAcquiring = true;
    else if (!host_.AutoComm())
        WasAcquiring = false;
    ClearAnsweredFlags();
}

void TFormConfMonitor::CheckHistoryClick() {
    const bool on = CheckHistory->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{EditHistFileName, LabelHistFileName, CheckBoxNovoHist,
                                                     ButtonHistFileName, LabelSecToSave, SpinSecToSave, LabelMode,
                                                     RadioInstant, RadioAverage})
        w->setEnabled(on);
    // Minimum and Maximum stay disabled whatever the box says.
    RadioMinimum->setEnabled(false);
    RadioMaximum->setEnabled(false);
}

void TFormConfMonitor::SetConstantControlsEnabled(bool on) {
    for (const ConstRow& r : consts_)
        for (QWidget* w : std::initializer_list<QWidget*>{r.Name, r.Value, r.UpDown, r.Tag, r.Unit})
            w->setEnabled(on);
    for (QWidget* label : constLabels_)
        label->setEnabled(on);
}

// Turning the box on overwrites both rows with defaults: constant 1 gets value 100 and constant 2
// gets value 0. SetConstants blocks CheckConst, so this does not run again. Turning it off only
// disables the rows and keeps their texts.
void TFormConfMonitor::CheckConstClick() {
    const bool on = CheckConst->isChecked();
    SetConstantControlsEnabled(on);
    if (!on)
        return;
    SetConstants(true, {"Const. 1", "100", "Const. 1", ""}, {"Const. 2", "0", "Const. 2", ""});
}

void TFormConfMonitor::ButtonHistFileNameClick() {
    Ui::FileRequest request;
    request.caption = T("Arquivo Histórico");
    request.filter = T("Arquivo Plotmira|*.hst|Todos os Arquivos|*.*");
    request.defaultExt = "hst";
    // The history file is normally a recording still to be made: any name is taken. The dialog opens
    // on the name in the field, and a cancelled dialog leaves the field as it was.
    request.newFileAllowed = true;
    request.fileName = EditHistFileName->text();
    // The answer is empty when the dialog is cancelled.
    if (const auto answer = Ui::Get().OpenFile(request))
        EditHistFileName->setText(answer->path);
}

// ChannelNames come from the chosen channel's item data, which is empty when no channel is chosen.
// Average and Instant are both read, so Minimum and Maximum show as neither being set.
MonitorApplyFields TFormConfMonitor::Fields() const {
    MonitorApplyFields f;
    for (int i = 0; i < kLivePenCount; ++i) {
        const PenRow& r = Row(i);
        f.Pens[i] = {S(r.DevName->currentText()), S(r.DevPar->currentText()), S(r.Tag->text()), S(r.Unit->text()),
                     S(r.Dec->text())};
        f.ChannelNames[i] = S(r.DevPar->currentData().toString());
    }
    f.Title = S(EditTitle->text());
    f.History = CheckHistory->isChecked();
    f.NewHistoryFile = CheckBoxNovoHist->isChecked();
    f.HistFileName = PathText::FromWidget(EditHistFileName->text());
    f.Seconds = SpinSecToSave->value();
    f.Average = RadioAverage->isChecked();
    f.Instant = RadioInstant->isChecked();
    f.Constants = CheckConst->isChecked();
    for (int which = 1; which <= 2; ++which) {
        const ConstRow& r = Const(which);
        f.ConstantRows[static_cast<std::size_t>(which - 1)] = {S(r.Name->text()), S(r.Value->text()),
                                                               S(r.Tag->text()), S(r.Unit->text())};
    }
    return f;
}

// ApplyMonitorConfiguration takes the fields by reference and may rewrite them; only the pen tags,
// units, decimals and devices and the history file name are written back. The device is selected
// with signals blocked, and only when it differs, so the change handler does not run.
void TFormConfMonitor::TakeBack(const MonitorApplyFields& f) {
    for (int i = 0; i < kLivePenCount; ++i) {
        const PenRow& r = Row(i);
        r.Tag->setText(Q(f.Pens[i].Tag));
        r.Unit->setText(Q(f.Pens[i].Unit));
        r.Dec->setText(Q(f.Pens[i].Decimals));
        if (r.DevName->currentText() != Q(f.Pens[i].Device)) {
            const QSignalBlocker block(r.DevName);
            r.DevName->setCurrentIndex(r.DevName->findText(Q(f.Pens[i].Device)));
        }
    }
    EditHistFileName->setText(PathText::ToWidget(f.HistFileName));
}

ApplyResult TFormConfMonitor::ButtonApplyClick() { return Apply(ApplySource::Dialog); }

ApplyResult TFormConfMonitor::ApplyLoadedWindow() { return Apply(ApplySource::MonitorFile); }

// Without a bound window (tag_), Apply is refused and nothing is read. runBeforePause_ is set only
// when no earlier pause set it, so it keeps the state from before the first pause. The three
// members go in and come back through members.
ApplyResult TFormConfMonitor::Apply(ApplySource source) {
    if (!tag_)
        return ApplyResult::Refused;
    if (!runBeforePause_)
        runBeforePause_ = host_.AcquisitionActive();
    MonitorApplyFields fields = Fields();
    MonitorApplyMembers members{AppendHistory, NewHistory, WasAcquiring};
    const ApplyResult result = ApplyMonitorConfiguration(fields, members, *tag_, host_, Texts, source);
    AppendHistory = members.AppendHistory;
    NewHistory = members.NewHistory;
    WasAcquiring = members.WasAcquiring;
    TakeBack(fields);
    switch (result) {
    case ApplyResult::Applied:
        // It is reset before hide(), because hideEvent would otherwise restart acquisition against
        // the state Apply chose.
        runBeforePause_.reset();  // Apply decided the run state
        hide();
        break;
    case ApplyResult::LinkFailed:
        runBeforePause_.reset();
        hide();
        break;
    case ApplyResult::FocusFile:
        // For FocusFile, the dialog stays open with the history file field focused.
        EditHistFileName->setFocus();
        break;
    case ApplyResult::Refused:
        break;
    }
    return result;
}

void TFormConfMonitor::ButtonCloseClick() {
    bool anyDevice = false;
    for (int i = 0; i < kLivePenCount; ++i)
        anyDevice = anyDevice || !PenModelCaption(i).empty();
    // With a bound window and no pen showing a model caption, the window itself is closed instead
    // of only the dialog being hidden.
    if (!anyDevice && tag_) {
        host_.CloseWindow(tag_);
        return;
    }
    hide();
}

void TFormConfMonitor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (const PenRow& r : rows_) {
        // While PensLocked is set, the device and channel of each pen cannot be changed.
        r.DevName->setEnabled(!PensLocked);
        r.DevPar->setEnabled(!PensLocked);
    }
}

void TFormConfMonitor::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activated again after a read that did not end (it threw): its progress dialog goes. During a
    // read the dialog may be activated again (a message closed), the progress stays.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !readingLogger_)
        host_.Progress().Hide();
}

void TFormConfMonitor::keyPressEvent(QKeyEvent* event) {
    // Keys the fields leave alone reach the dialog, F1 among them.
    if (event->key() == Qt::Key_F1) {
        HelpOpener().Open(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormConfMonitor::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // This clears the lock, the model caption, tag, unit and channel list of each pen, and the
    // title. The device selection, decimals, history and constant fields keep their texts until
    // the window pushes new ones.
    PensLocked = false;
    for (const PenRow& r : rows_) {
        r.DevName->setEnabled(true);
        r.DevPar->setEnabled(true);
        r.PanelDev->clear();
        r.Tag->clear();
        r.Unit->clear();
        r.DevPar->clear();
    }
    EditTitle->clear();
    // Closed without a successful Apply: acquisition runs again as it did before the dialog paused it.
    if (runBeforePause_ && *runBeforePause_ && !host_.AcquisitionActive())
        host_.SetAcquisitionActive(true);
    // It is reset so that the next showing records the run state afresh.
    runBeforePause_.reset();
    // Without automatic communication, the host enables Play once acquisition is idle.
    if (!host_.AutoComm())
        host_.EnablePlayWhenIdle();
}
