/*
 * Preferences dialog of the main window. It builds colour swatches, three spin boxes for the chart
 * span, two radio groups and check boxes. Fill copies a Preferences into the controls.
 * ButtonOKClick writes them back into the host's Preferences, the ini display options and the
 * settings store, then notifies every MDI child. PrefsHost supplies the preferences, the message
 * table, the children and the acquisition controls used by the communication mode. Each swatch
 * keeps its colour in a "colour" property, and a click on a swatch opens a colour chooser through
 * the dialog's event filter.
 */
#include "main/shell/forms/uprefs.h"

#include "main/frame/language.h"
#include "main/shell/prefs_host.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/win_colour.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// Help topic opened both by the Help button and by F1.
const char* const kHelpTopic = "Plotmir.chm::html/pltm6pmb.htm";

// The range is inclusive; QSpinBox clamps any value set outside it.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    return spin;
}

}  // namespace

TFormPrefs::TFormPrefs(PrefsHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName("FormPrefs");
    setWindowTitle(T("Preferências"));
    auto* grid = new QGridLayout;
    // Each swatch reports its events to this dialog's eventFilter, which turns a press into a
    // colour choice. It shows colour 0 until Fill sets the real one.
    auto swatch = [this](const char* name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::Box);
        frame->setFixedSize(40, 20);
        frame->setAutoFillBackground(true);
        frame->setCursor(Qt::PointingHandCursor);
        frame->installEventFilter(this);
        SetSwatchColour(frame, 0);
        return frame;
    };
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(T(caption), this);
        l->setObjectName(name);
        return l;
    };

    LGrafico = label("LGrafico", "Gráfico:");
    lbCorFundo = label("lbCorFundo", "Cor de fundo do gráfico:");
    ShapeColor = swatch("ShapeColor");
    lbCorGrid = label("lbCorGrid", "Cor da grade do gráfico: ");
    ShapeColorGrid = swatch("ShapeColorGrid");
    Label1 = label("Label1", "Intervalo do Gráfico");
    // With these ranges the chart span entered can be at most 23 h 59 m 59 s.
    SpinHora = Spin(this, "SpinHora", 0, 23);
    SpinMin = Spin(this, "SpinMin", 0, 59);
    SpinSegundo = Spin(this, "SpinSegundo", 0, 59);
    rgEscala = new RadioGroup(T("Escala do Gráfico"), {T("&Manual"), T("&Automática")}, this);
    rgEscala->setObjectName("rgEscala");
    LAlarm = label("LAlarm", "Alarmes:");
    lbCorAlarme = label("lbCorAlarme", "Cor da Pena:");
    ShapeAlarm = swatch("ShapeAlarm");
    CheckAlarmDot = new QCheckBox(T("Linha Pontilhada"), this);
    CheckAlarmDot->setObjectName("CheckAlarmDot");
    LAlarmWidth = label("LAlarmWidth", "Largura:");
    csAlarmWidth = Spin(this, "csAlarmWidth", 1, 10);
    CheckBox3 = new QCheckBox(T("Mostrar em Tabela"), this);
    CheckBox3->setObjectName("CheckBox3");
    rgComm = new RadioGroup(T("Comunicação"), {T("&Manual"), T("&Automática")}, this);
    rgComm->setObjectName("rgComm");
    GroupBox3 = new QGroupBox(T(" Tela "), this);
    GroupBox3->setObjectName("GroupBox3");
    CheckBox1 = new QCheckBox(T("Iniciar com Tela Maximizada"), GroupBox3);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox(T("Abrir Graficos Maximizados"), GroupBox3);
    CheckBox2->setObjectName("CheckBox2");
    auto* screen = new QVBoxLayout(GroupBox3);
    screen->addWidget(CheckBox1);
    screen->addWidget(CheckBox2);
    ButtonOK = new QPushButton(T("&OK"), this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonCancel = new QPushButton(T("&Cancelar"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonHelp = new QPushButton(T("&Ajuda"), this);
    ButtonHelp->setObjectName("ButtonHelp");

    auto* span = new QHBoxLayout;
    // Each span spin box is followed by its unit label on one line: h, m, s.
    for (auto [spin, unit] : {std::pair{SpinHora, "h"}, std::pair{SpinMin, "m"}, std::pair{SpinSegundo, "s"}}) {
        span->addWidget(spin);
        span->addWidget(new QLabel(T(unit), this));
    }
    // row advances after the last widget of each grid line. Headings, radio groups and the screen
    // group span both columns.
    int row = 0;
    grid->addWidget(LGrafico, row++, 0, 1, 2);
    grid->addWidget(lbCorFundo, row, 0);
    grid->addWidget(ShapeColor, row++, 1);
    grid->addWidget(lbCorGrid, row, 0);
    grid->addWidget(ShapeColorGrid, row++, 1);
    grid->addWidget(Label1, row, 0);
    grid->addLayout(span, row++, 1);
    grid->addWidget(rgEscala, row++, 0, 1, 2);
    grid->addWidget(LAlarm, row++, 0, 1, 2);
    grid->addWidget(lbCorAlarme, row, 0);
    grid->addWidget(ShapeAlarm, row++, 1);
    grid->addWidget(LAlarmWidth, row, 0);
    grid->addWidget(csAlarmWidth, row++, 1);
    grid->addWidget(CheckAlarmDot, row, 0);
    grid->addWidget(CheckBox3, row++, 1);
    grid->addWidget(rgComm, row++, 0, 1, 2);
    grid->addWidget(GroupBox3, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A change in any of the four spin boxes re-runs the width check, though only csAlarmWidth
    // affects its result.
    for (QSpinBox* spin : {csAlarmWidth, SpinHora, SpinMin, SpinSegundo})
        connect(spin, &QSpinBox::valueChanged, this, [this] { guarded([this] { csAlarmWidthChange(); }); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { guarded([this] { ButtonOKClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCancelClick(); }); });
    ExitByCancel(*this, *ButtonCancel);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { guarded([this] { ButtonHelpClick(); }); });
    // FormCreate runs last, once every control it sets exists.
    FormCreate();
}

// A swatch without the property yields 0.
std::uint32_t TFormPrefs::SwatchColour(const QFrame* swatch) { return swatch->property("colour").toUInt(); }

void TFormPrefs::SetSwatchColour(QFrame* swatch, std::uint32_t colour) {
    swatch->setProperty("colour", colour);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    swatch->setPalette(palette);
}

// Each of the three ini options is optional, and only the ones present change their box. Any
// exception from reading is swallowed.
void TFormPrefs::FormCreate() {
    try {
        const IniDisplayOptions ini = ReadIniDisplayOptions(PrefsIniPath());
        if (ini.mainMaximized)
            CheckBox1->setChecked(*ini.mainMaximized);
        if (ini.chartMaximized)
            CheckBox2->setChecked(*ini.chartMaximized);
        if (ini.mostraAlarmes)
            CheckBox3->setChecked(*ini.mostraAlarmes);
    } catch (...) {
        // An unreadable file leaves the boxes as they are.
    }
    // Translation runs only once the language file is loaded; until then the built-in Portuguese
    // captions stay.
    if (g_LanguageLoaded)
        Language();
}

void TFormPrefs::Language() {
    // The current caption, converted to CP1252, is what Translated receives next to the index; its
    // result is converted back to a QString.
    auto line = [](int index, const QString& builtin) {
        return Cp1252::ToQString(Translated(index, Cp1252::FromQString(builtin)));
    };
    setWindowTitle(line(253, windowTitle()));
    for (auto [widget, index] : {std::pair<QLabel*, int>{lbCorFundo, 254}, {lbCorGrid, 255}, {Label1, 283},
                                 {LAlarm, 301}, {lbCorAlarme, 293}, {LAlarmWidth, 295}, {LGrafico, 12}})
        widget->setText(line(index, widget->text()));
    for (RadioGroup* group : {rgEscala, rgComm}) {
        const QStringList items = group->Items();
        // Both radio groups take their two items from the same indices, 256 for Manual and 257 for
        // Automatic.
        group->SetItems({line(256, items.value(0)), line(257, items.value(1))});
    }
    rgEscala->setTitle(line(258, rgEscala->title()));
    rgComm->setTitle(line(300, rgComm->title()));
    for (auto [button, index] : {std::pair<QAbstractButton*, int>{ButtonOK, 104}, {ButtonHelp, 33}, {ButtonCancel, 105},
                                 {CheckAlarmDot, 294}, {CheckBox1, 311}, {CheckBox2, 313}})
        button->setText(line(index, button->text()));
    GroupBox3->setTitle(line(312, GroupBox3->title()));
}

void TFormPrefs::Fill(const Preferences& prefs) {
    // Blocking the spin boxes stops valueChanged from running the width check on every set; it
    // runs once at the end instead.
    const QSignalBlocker blockers[] = {QSignalBlocker(SpinHora), QSignalBlocker(SpinMin), QSignalBlocker(SpinSegundo),
                                       QSignalBlocker(csAlarmWidth)};
    rgEscala->SetItemIndex(prefs.ScaleAuto ? 1 : 0);
    rgComm->SetItemIndex(prefs.AutoComm ? 1 : 0);
    CheckAlarmDot->setChecked(prefs.AlarmDotted);
    SetSwatchColour(ShapeColor, static_cast<std::uint32_t>(prefs.GraphColor));
    SetSwatchColour(ShapeColorGrid, static_cast<std::uint32_t>(prefs.GridColor));
    SetSwatchColour(ShapeAlarm, static_cast<std::uint32_t>(prefs.AlarmColor));
    // PartsOfSpan splits WindowSize into hours, minutes and seconds. A part outside its spin box's
    // range is clamped by QSpinBox.
    const SpanParts span = PartsOfSpan(prefs.WindowSize);
    SpinHora->setValue(span.hours);
    SpinMin->setValue(span.minutes);
    SpinSegundo->setValue(span.seconds);
    csAlarmWidth->setValue(prefs.AlarmWidth);
    csAlarmWidthChange();
}

// A press on one of the three swatches is consumed (true) after the colour choice. Every other
// event goes to QDialog.
bool TFormPrefs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (QFrame* swatch : {ShapeColor, ShapeColorGrid, ShapeAlarm})
            if (watched == swatch) {
                guarded([this, swatch] { SwatchMouseDown(swatch); });
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void TFormPrefs::keyPressEvent(QKeyEvent* event) {
    // F1 opens help; every other key goes to QDialog, which keeps its own Escape and Enter
    // handling.
    if (event->key() == Qt::Key_F1) {
        guarded([this] { ButtonHelpClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormPrefs::SwatchMouseDown(QFrame* swatch) {
    // An empty result from ChooseColour, as when the chooser is cancelled, leaves the swatch
    // unchanged.
    if (const auto colour = Ui::Get().ChooseColour(SwatchColour(swatch)))
        SetSwatchColour(swatch, *colour);
}

// The dotted line is offered only for width 1. Width 2 or more disables the box, but its checked
// state is kept and OK still saves it.
void TFormPrefs::csAlarmWidthChange() { CheckAlarmDot->setEnabled(csAlarmWidth->value() < 2); }

void TFormPrefs::ButtonHelpClick() { HelpOpener().Open(QString::fromLatin1(kHelpTopic)); }

void TFormPrefs::ApplyCommunicationMode() {
    Preferences& prefs = host_.Prefs();
    // Item 1 is Automatic: the play and stop buttons are hidden, and if a live chart window
    // exists, acquisition is started when it is not running. In Manual mode the buttons are shown;
    // with live windows, play is enabled only when stopped and stop only when running.
    if (rgComm->ItemIndex() == 1) {
        prefs.AutoComm = true;
        host_.ShowCommButtons(false);
        if (host_.MonitorWindowCount() != 0 && !host_.AcquisitionActive())
            host_.SetAcquisitionActive(true);
    } else {
        prefs.AutoComm = false;
        host_.ShowCommButtons(true);
        if (host_.MonitorWindowCount() != 0) {
            const bool active = host_.AcquisitionActive();
            host_.EnableCommButtons(!active, active);
        }
    }
}

// A failed ini write is reported but does not stop the rest. The children are notified only after
// every field is updated, and the dialog is accepted even when the settings store cannot be saved.
void TFormPrefs::ButtonOKClick() {
    Preferences& prefs = host_.Prefs();
    prefs.GraphColor = static_cast<TColor>(SwatchColour(ShapeColor));
    prefs.ScaleAuto = rgEscala->ItemIndex() == 1;
    ApplyCommunicationMode();
    prefs.GridColor = static_cast<TColor>(SwatchColour(ShapeColorGrid));
    // SpanOf joins the three spin values into one span; for example, 1, 30 and 0 give a span of
    // one and a half hours.
    prefs.WindowSize = SpanOf(SpinHora->value(), SpinMin->value(), SpinSegundo->value());
    const std::string iniPath = PrefsIniPath();
    if (!WriteIniDisplayOptions(iniPath, CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()))
        ShowSettingsNotSaved(host_.Messages(), PathText::ToWidget(iniPath));
    host_.MostraAlarmes() = CheckBox3->isChecked();
    prefs.AlarmColor = static_cast<TColor>(SwatchColour(ShapeAlarm));
    prefs.AlarmWidth = csAlarmWidth->value();
    prefs.AlarmDotted = CheckAlarmDot->isChecked();
    for (MdiChild* child : host_.Children())
        child->PreferencesChanged();
    if (!SavePreferences(host_.Store(), host_.Messages(), prefs))
        ShowSettingsNotSaved(host_.Messages());
    accept();
}
