// The controls of the configurator's main window: "Canais" and "Aquisições" here, the pages of
// "Comunicação", "Diagnóstico" and "Calibração" hosted.
#include "configurator/forms/umain.h"

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/page_widgets.h"
#include "configurator/forms/udlgcomm.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/typing_limit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vironde {

namespace {

// The captions are UTF-8 literals, accents included.
QString U(const char* text) { return QString::fromUtf8(text); }

// Sets the object name and returns the same widget. The window's findChild lookups, such as
// "LblStopNbr" or "LblAlm1SP", depend on these names.
template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* Label(QWidget* parent, const QString& name, const char* caption) { return NamedLabel(parent, name, caption); }

// maxLength limits what the user types; the numbers and texts the fills show are never cut.
QLineEdit* Edit(QWidget* parent, const QString& name, int maxLength)
{
    // Only typing is limited to maxLength; the fills' setText is not cut.
    auto* edit = Named(new QLineEdit(parent), name);
    LimitTyping(edit, maxLength);
    return edit;
}

// A field whose text the logger keeps (in cp1252).
QLineEdit* TextEdit(QWidget* parent, const QString& name, int maxLength)
{
    QLineEdit* edit = Edit(parent, name, maxLength);
    // Typing is additionally kept to what cp1252 can hold.
    KeepTypingToCp1252(edit);
    return edit;
}

// The four limit fields of a channel and the count of "Parar após".
constexpr int NumberFieldLength = 6;

// Radio groups and group boxes packed tight, so that the window keeps its 572 x 365 wherever the
// desktop's font lets it.
template <typename Box>
Box* Compact(Box* box)
{
    // A box with no layout yet is left untouched, so a group box's layout must be installed before
    // Compact(box) is called.
    if (QLayout* layout = box->layout()) {
        layout->setSpacing(0);
        layout->setContentsMargins(4, 0, 4, 0);
    }
    return box;
}

// A group box's own layout, packed tight.
template <typename Layout>
Layout* Compact(QGroupBox*, Layout* layout)
{
    // This overload packs a layout while it is being installed on the group box.
    layout->setSpacing(0);
    layout->setContentsMargins(4, 0, 4, 0);
    return layout;
}

RadioGroup* Group(QWidget* parent, const char* name, const char* caption, const QStringList& items)
{
    // A named radio group with the UTF-8 caption, packed tight.
    return Compact(Named(new RadioGroup(U(caption), items, parent), name));
}

QStringList Channels()
{
    // "Canal 1" to "Canal 8", one item per channel.
    QStringList items;
    for (int c = 1; c <= 8; ++c)
        items << QString("Canal %1").arg(c);
    return items;
}

}  // namespace

void TFormMain::BuildChannelsTab()
{
    auto* grid = new QGridLayout(TabSheet1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->addWidget(Label(TabSheet1, "LblTitle", "Título"));
    EditTitle = TextEdit(TabSheet1, "EditTitle", 16);
    title->addWidget(EditTitle);
    grid->addLayout(title, 0, 0, 1, 3);

    RadioSelCh = Group(TabSheet1, "RadioSelCh", "Seleção de Canal", Channels());
    grid->addWidget(RadioSelCh, 1, 0);
    auto* tags = new QGridLayout;
    tags->setSpacing(0);
    for (int c = 0; c < 8; ++c) {
        // Object names count from 1 (CheckHabCh1, EditTag1) while the arrays count from 0.
        CheckHabCh[c] = Named(new QCheckBox(U("Inativo"), TabSheet1), QString("CheckHabCh%1").arg(c + 1));
        EditTag[c] = TextEdit(TabSheet1, QString("EditTag%1").arg(c + 1), 8);
        // The tag field is as wide as eight characters, the same count its typing is limited to.
        EditTag[c]->setFixedWidth(FieldWidth(EditTag[c], 8));
        tags->addWidget(CheckHabCh[c], c, 0);
        tags->addWidget(EditTag[c], c, 1);
    }
    tags->setColumnStretch(2, 1);
    grid->addLayout(tags, 1, 1);

    auto* channel = new QVBoxLayout;
    channel->addWidget(Label(TabSheet1, "LblInpType", "Tipo de Entrada"));
    ComboInpType = Named(new QComboBox(TabSheet1), "ComboInpType");
    channel->addWidget(ComboInpType);
    auto* unitRow = new QGridLayout;
    unitRow->setSpacing(4);
    RadioUEng = Group(TabSheet1, "RadioUEng", "Unidade", {U("°C"), U("°F")});
    EditUEng = TextEdit(TabSheet1, "EditUEng", 8);
    EditUEng->setFixedWidth(FieldWidth(EditUEng, 8));
    RadioDec = Group(TabSheet1, "RadioDec", "Ponto Decimal", {"0000", "000.0", "00.00", "0.000"});
    RadioHabDecimal = Group(TabSheet1, "RadioHabDecimal", "Casa Decimal", {"Com decimal", "Sem decimal"});
    // Hidden until ShowChannel decides that the channel's type uses it.
    RadioHabDecimal->hide();
    RadioMode = Group(TabSheet1, "RadioMode", "Modo de Leitura", {"Normal", "Diferencial"});
    unitRow->addWidget(RadioUEng, 0, 0);
    unitRow->addWidget(EditUEng, 0, 1, Qt::AlignTop);
    // One of the two decimal groups shows at a time, in the same place.
    unitRow->addWidget(RadioDec, 0, 2);
    unitRow->addWidget(RadioHabDecimal, 0, 2);
    unitRow->addWidget(RadioMode, 0, 3);
    // The empty fifth column takes the spare width, so the four groups stay packed to the left.
    unitRow->setColumnStretch(4, 1);
    channel->addLayout(unitRow);

    auto* scale = Named(new QGroupBox(U("Escala"), TabSheet1), "GroupScale");
    auto* scaleRow = new QHBoxLayout(scale);
    // Called after the QHBoxLayout is installed on scale, so Compact finds that layout.
    Compact(scale);
    scaleRow->setSpacing(2);
    EditLoScale = Edit(scale, "EditLoScale", NumberFieldLength);
    EditHiScale = Edit(scale, "EditHiScale", NumberFieldLength);
    scaleRow->addWidget(Label(scale, "LblLoScale", "Inferior"));
    scaleRow->addWidget(EditLoScale);
    scaleRow->addWidget(Label(scale, "LblHiScale", "Superior"));
    scaleRow->addWidget(EditHiScale);
    channel->addWidget(scale);

    auto* alarms = new QHBoxLayout;
    // The lambda writes the new widgets straight into the window's members through the reference
    // parameters.
    const auto alarm = [&](int n, QCheckBox*& lo, QCheckBox*& hi, QCheckBox*& rl1, QCheckBox*& rl2, QLineEdit*& sp) {
        auto* box = Named(new QGroupBox(QString("Alarme %1").arg(n), TabSheet1), QString("GroupAlm%1").arg(n));
        auto* g = new QGridLayout(box);
        Compact(box);
        lo = Named(new QCheckBox(U("Baixo"), box), QString("CheckAlm%1Lo").arg(n));
        hi = Named(new QCheckBox(U("Alto"), box), QString("CheckAlm%1Hi").arg(n));
        rl1 = Named(new QCheckBox(U("Relé 1"), box), QString("CheckAlm%1Rl1").arg(n));
        rl2 = Named(new QCheckBox(U("Relé 2"), box), QString("CheckAlm%1Rl2").arg(n));
        sp = Edit(box, QString("EditAlm%1SP").arg(n), NumberFieldLength);
        g->addWidget(lo, 0, 0);
        g->addWidget(hi, 0, 1);
        // ShowChannel enables and disables this label by its name "LblAlm1SP" or "LblAlm2SP".
        g->addWidget(Label(box, QString("LblAlm%1SP").arg(n), "Set Point"), 1, 0);
        g->addWidget(sp, 1, 1);
        g->addWidget(rl1, 2, 0);
        g->addWidget(rl2, 2, 1);
        alarms->addWidget(box);
    };
    alarm(1, CheckAlm1Lo, CheckAlm1Hi, CheckAlm1Rl1, CheckAlm1Rl2, EditAlm1SP);
    alarm(2, CheckAlm2Lo, CheckAlm2Hi, CheckAlm2Rl1, CheckAlm2Rl2, EditAlm2SP);
    channel->addLayout(alarms);
    channel->addStretch();
    // The channel column spans rows 1 and 2, beside the channel list and the relay groups.
    grid->addLayout(channel, 1, 2, 2, 1);

    auto* relays = new QHBoxLayout;
    RadioRl1 = Group(TabSheet1, "RadioRl1", "Relé 1", {"Alarme", U("Saída Digital")});
    RadioRl2 = Group(TabSheet1, "RadioRl2", "Relé 2", {"Alarme", U("Saída Digital")});
    for (RadioGroup* relay : {RadioRl1, RadioRl2}) {
        // Two columns put "Alarme" and "Saída Digital" side by side.
        relay->SetColumns(2);
        relays->addWidget(relay);
    }
    grid->addLayout(relays, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
}

void TFormMain::BuildAcquisitionsTab()
{
    auto* grid = new QGridLayout(TabSheet2);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    // Day, month and year, then the time of day, each caption before its field.
    const auto dateRow = [&](QGroupBox* box, const char* prefix, QComboBox*& year, std::array<QLineEdit*, 5>& fields) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        static const char* const names[] = {"Mon", "Day", "Hrs", "Min", "Sec"};
        static const char* const captions[] = {"Mês", "Dia", "Hora", "Min", "Seg"};
        for (size_t i = 0; i < fields.size(); ++i) {
            // Names such as "EditStartMon" or "EditStopSec"; each field takes two typed digits.
            fields[i] = Edit(box, QString("Edit%1%2").arg(prefix, names[i]), 2);
            fields[i]->setFixedWidth(FieldWidth(fields[i], 2));
        }
        year = Named(new QComboBox(box), QString("Combo%1Yr").arg(prefix));
        const auto add = [&](const char* name, const char* caption, QWidget* field) {
            row->addWidget(Label(box, QString("Lbl%1%2").arg(prefix, name), caption));
            row->addWidget(field);
            row->addSpacing(4);
        };
        add(names[1], captions[1], fields[1]);
        add(names[0], captions[0], fields[0]);
        add("Yr", "Ano", year);
        for (size_t i = 2; i < fields.size(); ++i)
            add(names[i], captions[i], fields[i]);
        row->addStretch();
        return row;
    };
    auto* start = Named(new QGroupBox(U("Início das Aquisições"), TabSheet2), "GroupStart");
    // The layout is created on the box and packed in the same step.
    auto* startLayout = Compact(start, new QGridLayout(start));
    RadioStartTime = Named(new QRadioButton(U("Em"), start), "RadioStartTime");
    RadioStartEvent = Named(new QRadioButton(U("Pelo acionamento da entrada digital"), start), "RadioStartEvent");
    RadioStartRemote = Named(new QRadioButton(U("Pelo botão"), start), "RadioStartRemote");
    startLayout->addWidget(RadioStartTime, 0, 0);
    startLayout->addLayout(dateRow(start, "Start", ComboStartYr, EditStart), 0, 1);
    startLayout->addWidget(RadioStartEvent, 1, 0, 1, 2);
    startLayout->addWidget(RadioStartRemote, 2, 0);
    ButtonStartRemote = Named(new QPushButton(U("&Iniciar"), start), "ButtonStartRemote");
    ButtonStartRemote->setToolTip(U("Iniciar aquisições"));
    startLayout->addWidget(ButtonStartRemote, 2, 1, Qt::AlignLeft);
    grid->addWidget(start, 0, 0);

    auto* stop = Named(new QGroupBox(U("Final das Aquisições"), TabSheet2), "GroupStop");
    auto* stopLayout = Compact(stop, new QGridLayout(stop));
    RadioStopTime = Named(new QRadioButton(U("Em"), stop), "RadioStopTime");
    RadioStopNbr = Named(new QRadioButton(U("Parar após"), stop), "RadioStopNbr");
    RadioStopWrap = Named(new QRadioButton(U("Não parar (sobreescreve aquisições antigas)"), stop), "RadioStopWrap");
    RadioStopFull = Named(new QRadioButton(U("Memória cheia"), stop), "RadioStopFull");
    EditStopNbr = Edit(stop, "EditStopNbr", NumberFieldLength);
    // Typing stays limited to six digits, while the field is eight characters wide so that a
    // longer count shown by the fill still fits.
    EditStopNbr->setFixedWidth(FieldWidth(EditStopNbr, 8));  // a count the logger holds may pass six digits
    stopLayout->addWidget(RadioStopTime, 0, 0);
    stopLayout->addLayout(dateRow(stop, "Stop", ComboStopYr, EditStop), 0, 1);
    stopLayout->addWidget(RadioStopNbr, 1, 0);
    auto* nbr = new QHBoxLayout;
    nbr->addWidget(EditStopNbr);
    nbr->addWidget(Label(stop, "LblStopNbr", "Intervalos Base"));
    nbr->addStretch();
    stopLayout->addLayout(nbr, 1, 1);
    stopLayout->addWidget(RadioStopWrap, 2, 0, 1, 2);
    stopLayout->addWidget(RadioStopFull, 3, 0);
    ButtonStopRemote = Named(new QPushButton(U("&Parar Agora"), stop), "ButtonStopRemote");
    ButtonStopRemote->setToolTip(U("Encerra Aquisições"));
    stopLayout->addWidget(ButtonStopRemote, 3, 1, Qt::AlignLeft);
    grid->addWidget(stop, 1, 0);
    // The dates of the start and of the stop line up: the choices' column as wide in both groups.
    int choices = 0;
    // The widest choice among both groups sets column 0 in each, so the two date rows start at the
    // same x.
    for (QRadioButton* choice : {RadioStartTime, RadioStartRemote, RadioStopTime, RadioStopNbr, RadioStopFull})
        choices = std::max(choices, choice->sizeHint().width());
    startLayout->setColumnMinimumWidth(0, choices);
    stopLayout->setColumnMinimumWidth(0, choices);

    auto* interval = Named(new QGroupBox(U("Intervalo Base"), TabSheet2), "GroupInterv");
    auto* intervalRow = Compact(interval, new QHBoxLayout(interval));
    intervalRow->setSpacing(2);
    EditHrsInterv = Edit(interval, "EditHrsInterv", 2);
    EditMinInterv = Edit(interval, "EditMinInterv", 2);
    EditSecInterv = Edit(interval, "EditSecInterv", 2);
    // The tenths field takes a single digit.
    EditDecInterv = Edit(interval, "EditDecInterv", 1);
    const std::pair<const char*, QLineEdit*> parts[] = {
        {"LblHrsInterv", EditHrsInterv}, {"LblMinInterv", EditMinInterv}, {"LblSecInterv", EditSecInterv}, {"LblDecInterv", EditDecInterv}};
    const char* const captions[] = {"Hora", "Min", "Seg", "Déc"};
    for (size_t i = 0; i < 4; ++i) {
        intervalRow->addWidget(Label(interval, parts[i].first, captions[i]));
        parts[i].second->setFixedWidth(FieldWidth(parts[i].second, 2));
        intervalRow->addWidget(parts[i].second);
        intervalRow->addSpacing(4);
    }

    // The eight multipliers in one row, each channel's caption over its field.
    auto* mult = Named(new QGroupBox(U("Multiplicadores"), TabSheet2), "GroupMult");
    auto* multGrid = Compact(mult, new QGridLayout(mult));
    multGrid->setHorizontalSpacing(4);
    for (int c = 0; c < 8; ++c) {
        EditMult[c] = Edit(mult, QString("EditMult%1").arg(c + 1), 3);
        EditMult[c]->setFixedWidth(FieldWidth(EditMult[c], 3));
        // Each caption sits in row 0 over its multiplier in row 1, one column per channel.
        multGrid->addWidget(Label(mult, QString("LblMult%1").arg(c + 1), QString("Canal %1").arg(c + 1).toUtf8()), 0, c);
        multGrid->addWidget(EditMult[c], 1, c);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(interval);
    bottom->addWidget(mult, 1);
    grid->addLayout(bottom, 2, 0, 1, 2);

    auto* summary = new QVBoxLayout;
    summary->setSpacing(0);
    const auto value = [&](const char* titleName, const char* title, const char* name) {
        summary->addWidget(Label(TabSheet2, titleName, title));
        // An empty value label, filled later by ShowSummary and, for the clocks, by Timer1Timer.
        auto* label = Label(TabSheet2, name, "");
        label->setIndent(8);
        summary->addWidget(label);
        summary->addSpacing(4);
        return label;
    };
    LblDateTimeActual = value("LblTitDateTimeActual", "Data/Hora Atual:", "LblDateTimeActual");
    LbDateTimeVirDel = value("lbTitHoraVirDel", "Data/Hora Registrador:", "LbDateTimeVirDel");
    LblMemAvail = value("LblTitMemAvail", "Memória:", "LblMemAvail");
    LblProgLog = value("LblTitProgLog", "Aquisições Programadas:", "LblProgLog");
    LblProgInterv = value("LblTitProgInterv", "Intervalos Programados:", "LblProgInterv");
    LblExpectedTime = value("LblTitExpectedTime", "Tempo Previsto:", "LblExpectedTime");
    ButtonProgLog = Named(new QPushButton(">>", TabSheet2), "ButtonProgLog");
    // Aligned right at the end of the summary column.
    summary->addWidget(ButtonProgLog, 0, Qt::AlignRight);
    summary->addStretch();
    // The summary spans the rows of the start and stop groups, and its column takes the spare
    // width.
    grid->addLayout(summary, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void TFormMain::BuildPages()
{
    TCommunicationPage::Host host;
    // The communication page reaches the window only through these callbacks.
    host.SaveSettings = [this] { settings_.SaveSettings(); };
    host.ShowConfigTabs = [this] { ShowConfigTabs(); };
    host.EnterCommOnlyMode = [this] { EnterCommOnlyMode(); };
    host.ShowReadConfiguration = [this] { ShowReadConfiguration(); };
    host.EnableApply = [this](bool on) { ButtonApply->setEnabled(on); };
    host.EnableOkAndApply = [this](bool on) {
        ButtonOK->setEnabled(on);
        ButtonApply->setEnabled(on);
    };
    // Each page is parented to its own tab sheet.
    CommPage = new TCommunicationPage(master_, config_, view_, texts_, progress_, std::move(host), TabSheet3);
    DiagPage = new TDiagnosticsTab(config_, texts_, TabSheet4);
    CalibPage = new TCalibOffsetTab(offsets_, config_, texts_, tsCalibOffset);
    for (auto [sheet, page] : {std::pair<QWidget*, QWidget*>{TabSheet3, CommPage}, {TabSheet4, DiagPage}, {tsCalibOffset, CalibPage}}) {
        // A zero-margin layout makes each page fill its sheet.
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
    }
}

}  // namespace vironde
