// The controls of the four tabs of the configurator's main window.
#include "configurator/forms/umain.h"

#include "platform/ui/radio_group.h"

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

namespace vironde {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* Label(QWidget* parent, const QString& name, const char* caption) { return Named(new QLabel(U(caption), parent), name); }

QLineEdit* Edit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = Named(new QLineEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Radio groups and group boxes packed tight: the window keeps its fixed size of 572 x 365.
template <typename Box>
Box* Compact(Box* box)
{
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
    layout->setSpacing(0);
    layout->setContentsMargins(4, 0, 4, 0);
    return layout;
}

RadioGroup* Group(QWidget* parent, const char* name, const char* caption, const QStringList& items)
{
    return Compact(Named(new RadioGroup(U(caption), items, parent), name));
}

QStringList Channels()
{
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
    EditTitle = Edit(TabSheet1, "EditTitle", 16);
    title->addWidget(EditTitle);
    grid->addLayout(title, 0, 0, 1, 3);

    RadioSelCh = Group(TabSheet1, "RadioSelCh", "Seleção de Canal", Channels());
    grid->addWidget(RadioSelCh, 1, 0);
    auto* tags = new QGridLayout;
    tags->setSpacing(0);
    for (int c = 0; c < 8; ++c) {
        CheckHabCh[c] = Named(new QCheckBox(U("Inativo"), TabSheet1), QString("CheckHabCh%1").arg(c + 1));
        EditTag[c] = Edit(TabSheet1, QString("EditTag%1").arg(c + 1), 8);
        EditTag[c]->setFixedWidth(80);
        tags->addWidget(CheckHabCh[c], c, 0);
        tags->addWidget(EditTag[c], c, 1);
    }
    grid->addLayout(tags, 1, 1);

    auto* channel = new QVBoxLayout;
    channel->addWidget(Label(TabSheet1, "LblInpType", "Tipo de Entrada"));
    ComboInpType = Named(new QComboBox(TabSheet1), "ComboInpType");
    channel->addWidget(ComboInpType);
    auto* unitRow = new QHBoxLayout;
    RadioUEng = Group(TabSheet1, "RadioUEng", "Unidade", {U("°C"), U("°F")});
    EditUEng = Edit(TabSheet1, "EditUEng", 8);
    RadioDec = Group(TabSheet1, "RadioDec", "Ponto Decimal", {"0000", "000.0", "00.00", "0.000"});
    RadioHabDecimal = Group(TabSheet1, "RadioHabDecimal", "Casa Decimal", {"Com decimal", "Sem decimal"});
    RadioHabDecimal->hide();
    RadioMode = Group(TabSheet1, "RadioMode", "Modo de Leitura", {"Normal", "Diferencial"});
    unitRow->addWidget(RadioUEng);
    unitRow->addWidget(EditUEng);
    unitRow->addWidget(RadioDec);
    unitRow->addWidget(RadioHabDecimal);
    unitRow->addWidget(RadioMode);
    channel->addLayout(unitRow);

    auto* scale = Named(new QGroupBox(U("Escala"), TabSheet1), "GroupScale");
    auto* scaleRow = new QHBoxLayout(scale);
    Compact(scale);
    EditLoScale = Edit(scale, "EditLoScale");
    EditHiScale = Edit(scale, "EditHiScale");
    scaleRow->addWidget(Label(scale, "LblLoScale", "Inferior"));
    scaleRow->addWidget(EditLoScale);
    scaleRow->addWidget(Label(scale, "LblHiScale", "Superior"));
    scaleRow->addWidget(EditHiScale);
    channel->addWidget(scale);

    auto* alarms = new QHBoxLayout;
    const auto alarm = [&](int n, QCheckBox*& lo, QCheckBox*& hi, QCheckBox*& rl1, QCheckBox*& rl2, QLineEdit*& sp) {
        auto* box = Named(new QGroupBox(QString("Alarme %1").arg(n), TabSheet1), QString("GroupAlm%1").arg(n));
        auto* g = new QGridLayout(box);
        Compact(box);
        lo = Named(new QCheckBox(U("Baixo"), box), QString("CheckAlm%1Lo").arg(n));
        hi = Named(new QCheckBox(U("Alto"), box), QString("CheckAlm%1Hi").arg(n));
        rl1 = Named(new QCheckBox(U("Relé 1"), box), QString("CheckAlm%1Rl1").arg(n));
        rl2 = Named(new QCheckBox(U("Relé 2"), box), QString("CheckAlm%1Rl2").arg(n));
        sp = Edit(box, QString("EditAlm%1SP").arg(n));
        g->addWidget(lo, 0, 0);
        g->addWidget(hi, 0, 1);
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
    grid->addLayout(channel, 1, 2, 2, 1);

    auto* relays = new QHBoxLayout;
    RadioRl1 = Group(TabSheet1, "RadioRl1", "Relé 1", {"Alarme", U("Saída Digital")});
    RadioRl2 = Group(TabSheet1, "RadioRl2", "Relé 2", {"Alarme", U("Saída Digital")});
    relays->addWidget(RadioRl1);
    relays->addWidget(RadioRl2);
    grid->addLayout(relays, 2, 0, 1, 2);
}

void TFormMain::BuildAcquisitionsTab()
{
    auto* grid = new QGridLayout(TabSheet2);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    const auto dateRow = [&](QGroupBox* box, const char* prefix, QComboBox*& year, std::array<QLineEdit*, 5>& fields) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        static const char* const names[] = {"Mon", "Day", "Hrs", "Min", "Sec"};
        static const char* const captions[] = {"Mês", "Dia", "Hora", "Min", "Seg"};
        for (int i = 0; i < 5; ++i) {
            row->addWidget(Label(box, QString("Lbl%1%2").arg(prefix, names[i]), captions[i]));
            fields[static_cast<size_t>(i)] = Edit(box, QString("Edit%1%2").arg(prefix, names[i]), 2);
            fields[static_cast<size_t>(i)]->setFixedWidth(26);
            row->addWidget(fields[static_cast<size_t>(i)]);
            if (i == 1) {
                row->addWidget(Label(box, QString("Lbl%1Yr").arg(prefix), "Ano"));
                year = Named(new QComboBox(box), QString("Combo%1Yr").arg(prefix));
                year->setFixedWidth(62);
                row->addWidget(year);
            }
        }
        return row;
    };
    auto* start = Named(new QGroupBox(U("Início das Aquisições"), TabSheet2), "GroupStart");
    auto* startLayout = Compact(start, new QGridLayout(start));
    RadioStartTime = Named(new QRadioButton(U("Em"), start), "RadioStartTime");
    RadioStartEvent = Named(new QRadioButton(U("Pelo acionamento da entrada digital"), start), "RadioStartEvent");
    RadioStartRemote = Named(new QRadioButton(U("Pelo botão"), start), "RadioStartRemote");
    startLayout->addWidget(RadioStartTime, 0, 0);
    startLayout->addLayout(dateRow(start, "Start", ComboStartYr, EditStart), 0, 1);
    startLayout->addWidget(RadioStartEvent, 1, 0, 1, 2);
    startLayout->addWidget(RadioStartRemote, 2, 0);
    startLayout->addWidget(Named(new QPushButton(U("Iniciar"), start), "ButtonStartRemote"), 2, 1, Qt::AlignLeft);
    grid->addWidget(start, 0, 0, 1, 2);

    auto* stop = Named(new QGroupBox(U("Final das Aquisições"), TabSheet2), "GroupStop");
    auto* stopLayout = Compact(stop, new QGridLayout(stop));
    RadioStopTime = Named(new QRadioButton(U("Em"), stop), "RadioStopTime");
    RadioStopNbr = Named(new QRadioButton(U("Parar após"), stop), "RadioStopNbr");
    RadioStopWrap = Named(new QRadioButton(U("Não parar (sobreescreve aquisições antigas)"), stop), "RadioStopWrap");
    RadioStopFull = Named(new QRadioButton(U("Memória cheia"), stop), "RadioStopFull");
    EditStopNbr = Edit(stop, "EditStopNbr");
    stopLayout->addWidget(RadioStopTime, 0, 0);
    stopLayout->addLayout(dateRow(stop, "Stop", ComboStopYr, EditStop), 0, 1);
    stopLayout->addWidget(RadioStopNbr, 1, 0);
    auto* nbr = new QHBoxLayout;
    nbr->addWidget(EditStopNbr);
    nbr->addWidget(Label(stop, "LblStopNbr", "Intervalos Base"));
    stopLayout->addLayout(nbr, 1, 1);
    stopLayout->addWidget(RadioStopWrap, 2, 0, 1, 2);
    stopLayout->addWidget(RadioStopFull, 3, 0);
    stopLayout->addWidget(Named(new QPushButton(U("Parar"), stop), "ButtonStopRemote"), 3, 1, Qt::AlignLeft);
    grid->addWidget(stop, 1, 0, 1, 2);

    auto* interval = Named(new QGroupBox(U("Intervalo Base"), TabSheet2), "GroupInterv");
    auto* intervalRow = Compact(interval, new QHBoxLayout(interval));
    EditHrsInterv = Edit(interval, "EditHrsInterv", 2);
    EditMinInterv = Edit(interval, "EditMinInterv", 2);
    EditSecInterv = Edit(interval, "EditSecInterv", 2);
    EditDecInterv = Edit(interval, "EditDecInterv", 1);
    const std::pair<const char*, QLineEdit*> parts[] = {
        {"LblHrsInterv", EditHrsInterv}, {"LblMinInterv", EditMinInterv}, {"LblSecInterv", EditSecInterv}, {"LblDecInterv", EditDecInterv}};
    const char* const captions[] = {"Hora", "Min", "Seg", "Déc"};
    for (size_t i = 0; i < 4; ++i) {
        intervalRow->addWidget(Label(interval, parts[i].first, captions[i]));
        parts[i].second->setFixedWidth(26);
        intervalRow->addWidget(parts[i].second);
    }
    grid->addWidget(interval, 2, 0);

    auto* mult = Named(new QGroupBox(U("Multiplicadores"), TabSheet2), "GroupMult");
    auto* multGrid = Compact(mult, new QGridLayout(mult));
    for (int c = 0; c < 8; ++c) {
        EditMult[c] = Edit(mult, QString("EditMult%1").arg(c + 1), 3);
        EditMult[c]->setFixedWidth(34);
        multGrid->addWidget(Label(mult, QString("LblMult%1").arg(c + 1), QString("Canal %1").arg(c + 1).toUtf8()), c / 4 * 2, c % 4);
        multGrid->addWidget(EditMult[c], c / 4 * 2 + 1, c % 4);
    }
    grid->addWidget(mult, 2, 1);

    auto* summary = new QVBoxLayout;
    summary->setSpacing(0);
    const auto value = [&](const char* titleName, const char* title, const char* name) {
        summary->addWidget(Label(TabSheet2, titleName, title));
        auto* label = Label(TabSheet2, name, "");
        label->setIndent(8);
        summary->addWidget(label);
        summary->addSpacing(4);
        return label;
    };
    LblDateTimeActual = value("LblTitDateTimeActual", "Data/Hora Atual:", "LblDateTimeActual");
    LblMemAvail = value("LblTitMemAvail", "Memória:", "LblMemAvail");
    LblProgLog = value("LblTitProgLog", "Aquisições Programadas:", "LblProgLog");
    LblProgInterv = value("LblTitProgInterv", "Intervalos Programados:", "LblProgInterv");
    LblExpectedTime = value("LblTitExpectedTime", "Tempo Previsto:", "LblExpectedTime");
    ButtonProgLog = Named(new QPushButton(">>", TabSheet2), "ButtonProgLog");
    ButtonProgLog->setFixedWidth(40);
    summary->addWidget(ButtonProgLog, 0, Qt::AlignRight);
    summary->addStretch();
    grid->addLayout(summary, 0, 2, 3, 1);
    grid->setColumnStretch(2, 1);
}

void TFormMain::BuildCommunicationTab()
{
    auto* grid = new QGridLayout(TabSheet3);
    auto* host = Named(new QGroupBox(U("Parâmetros do Host (PC)"), TabSheet3), "GroupHost");
    auto* hostRow = new QHBoxLayout(host);
    hostRow->addWidget(Label(host, "LblHostPort", "Porta"));
    ComboHostPort = Named(new QComboBox(host), "ComboHostPort");
    hostRow->addWidget(ComboHostPort);
    grid->addWidget(host, 0, 0);

    auto* network = Named(new QGroupBox(U("Parâmetros de Rede"), TabSheet3), "GroupNetwork");
    auto* net = new QGridLayout(network);
    ComboNetBaud = Named(new QComboBox(network), "ComboNetBaud");
    ComboNetAddr = Named(new QComboBox(network), "ComboNetAddr");
    net->addWidget(Label(network, "LblNetBaud", "Baud Rate"), 0, 0);
    net->addWidget(ComboNetBaud, 0, 1);
    net->addWidget(Label(network, "LblNetAddr", "Endereço"), 1, 0);
    net->addWidget(ComboNetAddr, 1, 1);
    RadioGroupParidade = Group(network, "RadioGroupParidade", "Paridade", {"Nenhuma", U("Ímpar"), "Par"});
    RadioGroupStopBit = Group(network, "RadioGroupStopBit", "Stop Bits", {"1 Bit", "2 Bits"});
    net->addWidget(RadioGroupParidade, 2, 0);
    net->addWidget(RadioGroupStopBit, 2, 1);
    ButtonNetRead = Named(new QPushButton(U("&Ler"), network), "ButtonNetRead");
    net->addWidget(ButtonNetRead, 3, 0, 1, 2);
    grid->addWidget(network, 0, 1, 2, 1);

    auto* search = Named(new QGroupBox(U("Busca Automática"), TabSheet3), "GroupSearch");
    auto* s = new QGridLayout(search);
    EditSearchBaud = Edit(search, "EditSearchBaud");
    EditSearchAddr = Edit(search, "EditSearchAddr");
    s->addWidget(Label(search, "LblSearchBaud", "Baud Rate"), 0, 0);
    s->addWidget(EditSearchBaud, 0, 1);
    s->addWidget(Label(search, "LblSearchAddr", "Endereço"), 1, 0);
    s->addWidget(EditSearchAddr, 1, 1);
    ButtonSearch = Named(new QPushButton(U("&Buscar"), search), "ButtonSearch");
    s->addWidget(ButtonSearch, 2, 0, 1, 2);
    grid->addWidget(search, 1, 0);
}

void TFormMain::BuildDiagnosticsTab()
{
    auto* grid = new QGridLayout(TabSheet4);
    grid->setSpacing(1);
    grid->addWidget(Label(TabSheet4, "LblStatusField", "Status:"), 0, 0);
    ComboStatusField = Named(new QComboBox(TabSheet4), "ComboStatusField");
    grid->addWidget(ComboStatusField, 0, 1, 1, 5);
    const char* const heads[][2] = {{"LblLog", "Canal"}, {"LblTag", "Tag"},         {"LblUnit", "Unidade"},
                                    {"LblAlm", "Alarme"}, {"LblStatusCh", "Status"}, {"LblFilt", "Filtro"}};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(Label(TabSheet4, heads[i][0], heads[i][1]), 1, i);
    for (int c = 0; c < 8; ++c) {
        grid->addWidget(new QLabel(QString::number(c + 1), TabSheet4), c + 2, 0);
        EditTagCh[c] = Edit(TabSheet4, QString("EditTagCh%1").arg(c + 1));
        EditUnitCh[c] = Edit(TabSheet4, QString("EditUnitCh%1").arg(c + 1));
        EditFiltCh[c] = Edit(TabSheet4, QString("EditFiltCh%1").arg(c + 1));
        for (QLineEdit* e : {EditTagCh[c], EditUnitCh[c], EditFiltCh[c]})
            e->setReadOnly(true);
        EditTagCh[c]->setFixedWidth(80);
        EditUnitCh[c]->setFixedWidth(70);
        EditFiltCh[c]->setFixedWidth(30);
        auto* marks = new QHBoxLayout;
        LblLoCh[c] = Label(TabSheet4, QString("LblLoCh%1").arg(c + 1), "Lo");
        LblHiCh[c] = Label(TabSheet4, QString("LblHiCh%1").arg(c + 1), "Hi");
        marks->addWidget(LblLoCh[c]);
        marks->addWidget(LblHiCh[c]);
        ComboStatusCh[c] = Named(new QComboBox(TabSheet4), QString("ComboStatusCh%1").arg(c + 1));
        grid->addWidget(EditTagCh[c], c + 2, 1);
        grid->addWidget(EditUnitCh[c], c + 2, 2);
        grid->addLayout(marks, c + 2, 3);
        grid->addWidget(ComboStatusCh[c], c + 2, 4);
        grid->addWidget(EditFiltCh[c], c + 2, 5);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(Label(TabSheet4, "LblSerial", "Número de Série"));
    EditSerial = Edit(TabSheet4, "EditSerial");
    side->addWidget(EditSerial);
    side->addWidget(Label(TabSheet4, "LblFirmware", "Versão de Firmware"));
    EditFirmware = Edit(TabSheet4, "EditFirmware");
    side->addWidget(EditFirmware);
    EditSerial->setReadOnly(true);
    EditFirmware->setReadOnly(true);
    RadioPower = Group(TabSheet4, "RadioPower", "Rede", {"50Hz", "60Hz"});
    side->addWidget(RadioPower);
    side->addStretch();
    grid->addLayout(side, 1, 6, 9, 1);
}

}  // namespace vironde
