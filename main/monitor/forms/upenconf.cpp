/*
 * This is the modal settings dialog for one live chart pen. The constructor builds the widgets,
 * layout and handlers, and Load fills them from a PenDialogValues, calling the alarm handlers
 * directly so that the enabled states match the values. OK parses and checks the limits: on
 * failure it shows a message, and on success it stores a new PenDialogValues. The dialog is
 * accepted on both paths, so the caller has to read Stored(), which stays empty after Cancel or
 * after a failed check. The acknowledge box is only enabled while at least one alarm box is
 * checked.
 */
#include "main/monitor/forms/upenconf.h"

#include "main/frame/language.h"
#include "main/monitor/forms/colour_shape.h"
#include "main/monitor/pen_settings.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/key_press_filter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Q converts the CP1252 strings of the language lines and messages; T converts the UTF-8 literals
// in this file.
QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

std::string Line(int index) { return TranslatedLineOrEmpty(index); }

// Ends the dialog with OK on every way out of the OK handler, as its button does.
struct AcceptAtEnd {
    // This is the dialog that the OK handler closes.
    QDialog& dialog;
    // Accepting on every exit also closes the dialog after a failed limit check, and in that case
    // Stored() is empty.
    ~AcceptAtEnd() { dialog.accept(); }
};

}  // namespace

TFormPenConf::TFormPenConf(QWidget* parent)
    : QDialog(parent), CheckPenEnable(new QCheckBox(T("Habilita &Pena"), this)), ShapeColorPen(new ColourShape(this)),
      LabelColor(new QLabel(T("Co&r:"), this)), CheckPenDot(new QCheckBox(T("Linha Pontilhada"), this)),
      LabelPenWidth(new QLabel(T("Largura"), this)), EditPenWidth(new QSpinBox(this)),
      CheckSound(new QCheckBox(T("&Som"), this)), CheckAlrLo(new QCheckBox(T("Alarme &Lo:"), this)),
      EditAlrLo(new QLineEdit("0", this)), CheckAlrHi(new QCheckBox(T("Alarme &Hi:"), this)),
      EditAlrHi(new QLineEdit("0", this)), ckRecognizeAlarm(new QCheckBox(T("Reconhecer &Alarmes"), this)),
      ButtonOK(new QPushButton("OK", this)), ButtonCancel(new QPushButton("Cancel", this)) {
    setObjectName("FormPenConf");
    setWindowTitle(T("Configuração da Pena"));
    // The first three messages are indexed by the outcome of the OK limit check. Language replaces
    // them.
    Messages = {Cp1252::FromUtf8("O alarme Lo deve ter valor inferior ao do alarme Hi!"),
                Cp1252::FromUtf8("Valor digitado para alarme Lo é inválido!"),
                Cp1252::FromUtf8("Valor digitado para alarme Hi é inválido!"), "", ""};
    // Each widget's object name is set to its member name, so it can be looked up by name.
    const std::pair<QWidget*, const char*> names[] = {
        {CheckPenEnable, "CheckPenEnable"}, {ShapeColorPen, "ShapeColorPen"}, {LabelColor, "LabelColor"},
        {CheckPenDot, "CheckPenDot"},       {LabelPenWidth, "LabelPenWidth"}, {EditPenWidth, "EditPenWidth"},
        {CheckSound, "CheckSound"},         {CheckAlrLo, "CheckAlrLo"},       {EditAlrLo, "EditAlrLo"},
        {CheckAlrHi, "CheckAlrHi"},         {EditAlrHi, "EditAlrHi"},         {ckRecognizeAlarm, "ckRecognizeAlarm"},
        {ButtonOK, "ButtonOK"},             {ButtonCancel, "ButtonCancel"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(name);
    CheckPenEnable->setChecked(true);
    CheckPenDot->setChecked(true);
    EditPenWidth->setMinimum(1);
    EditPenWidth->setValue(1);
    // The acknowledge box starts disabled because both alarm boxes start unchecked.
    ckRecognizeAlarm->setEnabled(false);
    // Alt+R opens the colour dialog (the label shows its mnemonic, the shortcut does the work).
    LabelColor->setTextFormat(Qt::RichText);
    LabelColor->setText(T("Co<u>r</u>:"));
    auto* altR = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
    connect(altR, &QShortcut::activated, this, [this] { guarded([this] { ShapeColorPen->ChooseColour(); }); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(CheckPenEnable, 0, 0, 1, 2);
    grid->addWidget(LabelColor, 1, 0);
    grid->addWidget(ShapeColorPen, 1, 1);
    grid->addWidget(CheckPenDot, 2, 0);
    grid->addWidget(LabelPenWidth, 2, 1);
    grid->addWidget(EditPenWidth, 2, 2);
    grid->addWidget(CheckSound, 3, 0);
    grid->addWidget(CheckAlrLo, 4, 0);
    grid->addWidget(EditAlrLo, 4, 1, 1, 2);
    grid->addWidget(CheckAlrHi, 5, 0);
    grid->addWidget(EditAlrHi, 5, 1, 1, 2);
    grid->addWidget(ckRecognizeAlarm, 6, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    grid->addLayout(buttons, 7, 0, 1, 3);
    setFixedSize(sizeHint());

    connect(ButtonOK, &QPushButton::clicked, this, [this] { guarded([this] { ButtonOKClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCancelClick(); }); });
    ExitByCancel(*this, *ButtonCancel);
    // The limits follow their boxes however they change (a click, or a screen reader's toggle).
    connect(CheckAlrLo, &QCheckBox::toggled, this, [this] { CheckAlrLoClick(); });
    connect(CheckAlrHi, &QCheckBox::toggled, this, [this] { CheckAlrHiClick(); });
    // The pen width decides whether the dotted box can be used.
    connect(EditPenWidth, &QSpinBox::valueChanged, this, [this] { EditPenWidthChange(); });
    for (QLineEdit* edit : {EditAlrLo, EditAlrHi})
        KeyPressFilter::Install(edit, [edit](std::uint16_t& key) {
            LimitKeyFilter(key, Cp1252::FromQString(edit->text()), NumberText::SystemDecimalSeparator());
        });

    // FormCreate
    if (g_LanguageLoaded)
        Language();
    // This brings the limit edits in line with their boxes, which both start unchecked, so both
    // edits start disabled.
    EditAlrLo->setEnabled(CheckAlrLo->isChecked());
    EditAlrHi->setEnabled(CheckAlrHi->isChecked());
}

void TFormPenConf::Language() {
    setWindowTitle(Q(Line(65)));
    const std::pair<QAbstractButton*, int> buttons[] = {{CheckPenEnable, 207}, {CheckPenDot, 294}, {CheckAlrLo, 209},
                                                        {CheckAlrHi, 210},     {ButtonOK, 104},    {ButtonCancel, 105},
                                                        {CheckSound, 275},     {ckRecognizeAlarm, 280}};
    for (const auto& [button, line] : buttons)
        button->setText(Q(Line(line)));
    // The '&' is stripped from the colour label. Alt+R still works because the shortcut does it,
    // not the label text.
    LabelColor->setText(Q(Line(208)).replace("&", ""));
    LabelPenWidth->setText(Q(Line(295)));
    Messages[0] = Line(211);
    Messages[1] = Line(250);
    Messages[2] = Line(251);
}

// Clearing the stored values first means a previous OK is never read as this pen's result.
void TFormPenConf::Load(const PenDialogValues& v, bool configured) {
    stored_.reset();
    ShapeColorPen->setEnabled(configured);
    CheckAlrLo->setEnabled(configured);
    CheckAlrHi->setEnabled(configured);
    CheckPenEnable->setChecked(v.Enabled);
    {
        // The blocker holds back the handler while the box is set. The explicit call after it then
        // runs with the other box still in its earlier state, and the second pair runs with both
        // boxes set.
        const QSignalBlocker fill(CheckAlrLo);
        CheckAlrLo->setChecked(v.AlarmLow);
    }
    CheckAlrLoClick();
    {
        const QSignalBlocker fill(CheckAlrHi);
        CheckAlrHi->setChecked(v.AlarmHigh);
    }
    CheckAlrHiClick();
    // The handlers only change the acknowledge box when the other alarm box is clear, so it is
    // enabled here for any checked alarm.
    if (v.AlarmLow || v.AlarmHigh)
        ckRecognizeAlarm->setEnabled(true);
    ckRecognizeAlarm->setChecked(v.Acknowledge);
    const char separator = NumberText::SystemDecimalSeparator();
    EditAlrLo->setText(Q(LimitText(v.Low, separator)));
    EditAlrHi->setText(Q(LimitText(v.High, separator)));
    ShapeColorPen->SetColour(v.Color);
    CheckPenDot->setChecked(v.Dotted);
    EditPenWidth->setValue(v.Width);
    // setValue emits no change for an unchanged width, so the dotted box is updated explicitly.
    EditPenWidthChange();
    CheckSound->setChecked(v.Sound);
}

// The edit follows its box. The acknowledge box follows this box only while the other box is
// clear. For example, unchecking Lo with Hi clear disables and unchecks the acknowledge box, while
// unchecking Lo with Hi checked leaves it alone.
void TFormPenConf::AlarmBoxClick(QCheckBox* box, QLineEdit* edit, QCheckBox* other) {
    edit->setEnabled(box->isChecked());
    if (!other->isChecked())
        ckRecognizeAlarm->setEnabled(box->isChecked());
    if (!ckRecognizeAlarm->isEnabled())
        ckRecognizeAlarm->setChecked(false);
}

void TFormPenConf::CheckAlrLoClick() { AlarmBoxClick(CheckAlrLo, EditAlrLo, CheckAlrHi); }
void TFormPenConf::CheckAlrHiClick() { AlarmBoxClick(CheckAlrHi, EditAlrHi, CheckAlrLo); }

// Dotted lines are only offered at width 1. A width of 2 or more disables the box but keeps its
// checked state, and OK stores that state.
void TFormPenConf::EditPenWidthChange() { CheckPenDot->setEnabled(EditPenWidth->value() < 2); }

void TFormPenConf::ButtonOKClick() {
    AcceptAtEnd acceptAtEnd{*this};
    stored_.reset();
    const bool lowOn = CheckAlrLo->isChecked();
    const bool highOn = CheckAlrHi->isChecked();
    const PenLimitCheck check = CheckPenLimits(lowOn, Cp1252::FromQString(EditAlrLo->text()), highOn,
                                               Cp1252::FromQString(EditAlrHi->text()),
                                               NumberText::SystemDecimalSeparator());
    using Result = PenLimitCheck::Result;
    if (check.Outcome != Result::Ok) {
        // LowAboveHigh selects message 0, LowSign selects message 1, and any other failure selects
        // message 2.
        const int message = check.Outcome == Result::LowAboveHigh ? 0 : check.Outcome == Result::LowSign ? 1 : 2;
        Ui::Get().Message(Ui::Icon::None, QString(), Q(Messages[static_cast<std::size_t>(message)]));
        return;
    }
    PenDialogValues v;
    v.Sound = CheckSound->isChecked();
    v.Enabled = CheckPenEnable->isChecked();
    v.AlarmLow = lowOn;
    v.AlarmHigh = highOn;
    v.Width = EditPenWidth->value();
    v.Dotted = CheckPenDot->isChecked();
    // The acknowledge setting is only stored as on when an alarm is on, even if Load left a
    // disabled box checked.
    v.Acknowledge = (lowOn || highOn) && ckRecognizeAlarm->isChecked();
    // The limits come from the values that the check parsed, not from a second reading of the
    // edits.
    v.Low = check.Low;
    v.High = check.High;
    v.Color = ShapeColorPen->Colour();
    stored_ = v;
}

// Clearing here keeps Stored() empty after Cancel, even if OK had stored values earlier while the
// dialog was open.
void TFormPenConf::ButtonCancelClick() {
    stored_.reset();
    reject();
}
