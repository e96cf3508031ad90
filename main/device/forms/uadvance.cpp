/*
 * Builds the advanced-settings dialog and moves its fields between the widgets, the shared link
 * state (g_TimeoutMs, g_Parity, g_StopBits) and the ModbusTCP preferences. Parity and stop-bit
 * clicks write the link state at once, while time-out, interval and port are parsed and stored
 * only by OK, through ApplyFields. Each showing refills the fields from the link state, the
 * interval accessor and the INI, in that order, so a stored TCP time-out wins while Modbus TCP is
 * the connection. TcpChosen needs the configure dialog given to SetConfigure; until then the
 * time-out is neither read from nor written to the INI.
 */
#include "main/device/forms/uadvance.h"

#include "main/device/advanced_settings.h"
#include "main/device/comm_settings.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/key_press_filter.h"
#include "platform/ui/radio_group.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAdvance::TFormAdvance(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurações Avançadas"));
    EditTimeout = new QLineEdit(this);
    EditIntervalo = new QLineEdit(QString::fromLatin1(DefaultIntervalText), this);
    EditPortaModBusTCP = new QLineEdit(QString::fromLatin1(DefaultTcpPortText), this);
    LabelTimeout = new QLabel(QStringLiteral("Timeout (mseg):"), this);
    LabelIntervalo = new QLabel(QStringLiteral("Intervalo de aquisições"), this);
    Label1 = new QLabel(QStringLiteral("Porta ModBus TCP:"), this);
    RadioGroupParity = new RadioGroup(QStringLiteral("Paridade"),
                                      {QStringLiteral("Nenhuma"), QStringLiteral("Ímpar"), QStringLiteral("Par")}, this);
    RadioGroupStop = new RadioGroup(QStringLiteral("Stop Bits"), {QStringLiteral("1 Stop Bit"), QStringLiteral("2 Stop Bits")}, this);
    RadioGroupParity->SetItemIndex(0);
    RadioGroupStop->SetItemIndex(StartStopBits);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancelar"), this);

    auto* fields = new QFormLayout;
    fields->addRow(LabelTimeout, EditTimeout);
    fields->addRow(LabelIntervalo, EditIntervalo);
    fields->addRow(Label1, EditPortaModBusTCP);
    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroupParity);
    groups->addWidget(RadioGroupStop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(ButtonRow(ButtonOK, ButtonCancel));

    // Each edit takes only digit keys and reports its focus changes to eventFilter, where an
    // emptied field gets its default back.
    for (QLineEdit* edit : {EditTimeout, EditIntervalo, EditPortaModBusTCP}) {
        KeyPressFilter::Install(edit, DigitKeyFilter);
        edit->installEventFilter(this);
    }
    RadioGroupParity->SetClickHandler([this] { RadioGroupParityClick(); });
    RadioGroupStop->SetClickHandler([this] { RadioGroupStopClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { guarded([&] { ButtonCancelClick(); }); });
    ExitByCancel(*this, *ButtonCancel);
    InstallHelpKey(this);

    // configure_ is still null here, so ReadPreferences can only replace the port; the time-out
    // edit stays empty until the first showing.
    TcpPort = DefaultTcpPortText;
    ReadPreferences();
}

void TFormAdvance::SetIntervalAccess(std::function<int()> get, std::function<void(int)> set)
{
    getInterval_ = std::move(get);
    setInterval_ = std::move(set);
}

void TFormAdvance::Language(const TextLookup& lookup)
{
    // Each Qt text goes through cp1252 so it can serve as the fallback of TranslatedText; a
    // missing line leaves the current text as it is.
    const auto translate = [&](int line, const QString& builtin) {
        return Cp1252::ToQString(TranslatedText(lookup, line, Cp1252::FromQString(builtin)));
    };
    setWindowTitle(translate(235, windowTitle()));
    LabelTimeout->setText(translate(236, LabelTimeout->text()));
    LabelIntervalo->setText(translate(297, LabelIntervalo->text()));
    ButtonOK->setText(translate(104, ButtonOK->text()));
    ButtonCancel->setText(translate(105, ButtonCancel->text()));
    RadioGroupParity->setTitle(translate(303, RadioGroupParity->title()));
    // The items are read back first so an item without a translation keeps its present text;
    // value() gives an empty string past the end.
    const QStringList parities = RadioGroupParity->Items();
    RadioGroupParity->SetItems({translate(304, parities.value(0)), translate(305, parities.value(1)),
                                translate(306, parities.value(2))});
    Label1->setText(translate(343, Label1->text()));
}

std::string TFormAdvance::GetIntervalText() const { return Cp1252::FromQString(EditIntervalo->text()); }

int TFormAdvance::ParityItemIndex() const { return RadioGroupParity->ItemIndex(); }
void TFormAdvance::SetParityItemIndex(int index) { RadioGroupParity->SetItemIndex(index); }
int TFormAdvance::StopItemIndex() const { return RadioGroupStop->ItemIndex(); }
void TFormAdvance::SetStopItemIndex(int index) { RadioGroupStop->SetItemIndex(index); }

// False while no configure dialog is set; index 0 of its port list is the Modbus TCP entry.
bool TFormAdvance::TcpChosen() const { return configure_ && configure_->ComboPort->currentIndex() == 0; }

void TFormAdvance::ReadPreferences()
{
    const auto prefs = ReadModbusTcpPreferences(PreferencesIniPath());
    // Without readable preferences, TcpPort and the time-out edit stay as they are.
    if (!prefs)
        return;
    if (prefs->Porta)
        TcpPort = *prefs->Porta;
    // The stored time-out is shown only while Modbus TCP is chosen; when the INI has none, the TCP
    // default is shown.
    if (TcpChosen())
        EditTimeout->setText(Cp1252::ToQString(prefs->TimeOut.value_or(std::to_string(DefaultTcpTimeoutMs))));
}

void TFormAdvance::showEvent(QShowEvent* event)
{
    guarded([&] { FormShow(); });
    QDialog::showEvent(event);
}

void TFormAdvance::FormShow()
{
    // The order matters: the link-state time-out is written first, then ReadPreferences may
    // replace it with the stored TCP time-out.
    EditTimeout->setText(QString::number(g_TimeoutMs.load()));
    // Without an interval accessor, the dialog's own value is shown, 1000 at start.
    EditIntervalo->setText(QString::number(getInterval_ ? getInterval_() : ownInterval_));
    ReadPreferences();
    if (TcpPort.empty())
        TcpPort = DefaultTcpPortText;
    EditPortaModBusTCP->setText(Cp1252::ToQString(TcpPort));
}

void TFormAdvance::ApplyFields()
{
    // Both numbers are checked before anything is applied: a refused field changes nothing.
    const int timeout = ParseTimeoutField(Cp1252::FromQString(EditTimeout->text()));
    const int interval = ParseIntervalField(Cp1252::FromQString(EditIntervalo->text()));
    g_TimeoutMs = static_cast<int16_t>(timeout);
    TcpPort = Cp1252::FromQString(EditPortaModBusTCP->text());
    // The interval goes to the acquisition thread when an accessor is set, else into the dialog's
    // own copy, which the next showing displays.
    if (setInterval_)
        setInterval_(interval);
    else
        ownInterval_ = interval;
    if (configure_)
        configure_->CheckParityWarning();
    // The port is stored either way, but the time-out only while Modbus TCP is chosen, with
    // nullopt otherwise. A failed write only warns, and only when a configure dialog supplies the
    // texts; OK still closes the dialog.
    const bool saved =
        WriteModbusTcpPreferences(PreferencesIniPath(), TcpPort,
                                  TcpChosen() ? std::optional<std::string>(Cp1252::FromQString(EditTimeout->text())) : std::nullopt);
    if (!saved && configure_)
        Ui::Get().Message(Ui::Icon::Warning, Cp1252::ToQString(configure_->SaveErrorCaption),
                          Cp1252::ToQString(configure_->SaveErrorText));
}

void TFormAdvance::ButtonOKClick()
{
    // A refused number is shown as the application shows a conversion error; the dialog stays open.
    if (guarded([&] { ApplyFields(); }))
        accept();
}

// Parity and stop bits stay as clicked, since they reached the link state at once; only the edits
// not yet applied are dropped.
void TFormAdvance::ButtonCancelClick() { reject(); }

void TFormAdvance::RadioGroupParityClick() { g_Parity = RadioGroupParity->ItemIndex(); }

void TFormAdvance::RadioGroupStopClick() { g_StopBits = RadioGroupStop->ItemIndex(); }

void TFormAdvance::EditTimeoutExit()
{
    // An emptied time-out gets the default of the current connection: the TCP default only while a
    // configure dialog with Modbus TCP chosen is set, else the serial one.
    if (EditTimeout->text().isEmpty())
        EditTimeout->setText(QString::number(TcpChosen() ? DefaultTcpTimeoutMs : DefaultSerialTimeoutMs));
}

void TFormAdvance::EditIntervaloExit()
{
    if (EditIntervalo->text().isEmpty())
        EditIntervalo->setText(QString::fromLatin1(DefaultIntervalText));
}

void TFormAdvance::EditPortaModBusTCPExit()
{
    if (EditPortaModBusTCP->text().isEmpty())
        EditPortaModBusTCP->setText(QString::fromLatin1(DefaultTcpPortText));
}

bool TFormAdvance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        guarded([&] {
            if (watched == EditTimeout)
                EditTimeoutExit();
            else if (watched == EditIntervalo)
                EditIntervaloExit();
            else if (watched == EditPortaModBusTCP)
                EditPortaModBusTCPExit();
        });
    }
    // The event is always passed on, so the focus change itself still happens.
    return QDialog::eventFilter(watched, event);
}
