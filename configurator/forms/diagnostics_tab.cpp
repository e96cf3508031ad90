/*
 * Lays out the diagnostics page and implements DiagnosticsView. Through that view the live tick
 * shows values, status texts, alarm marks and the stored count, reads the filter boxes and the
 * mains choice, and writes filter texts back. Each channel takes one grid row with its tag, value,
 * unit, Lo and Hi marks, status list and an editable filter box. Fill and Enter draw the other
 * fields from the shared LoggerConfig.
 */
#include "configurator/forms/diagnostics_tab.h"

#include "configurator/forms/page_widgets.h"
#include "configurator/status_texts.h"
#include "configurator/offset_calibration.h"
#include "platform/cp1252.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/typing_limit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vironde {

namespace {

// Builds a ReadOnlyEdit sized for chars characters, then sets read-only as asked, so here only the
// filter boxes, which pass false, can be typed in.
QLineEdit* Edit(QWidget* parent, const QString& name, int chars, bool readOnly = true)
{
    QLineEdit* edit = ReadOnlyEdit(parent, name, chars);
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) { return NamedLabel(parent, name, text); }

}  // namespace

TDiagnosticsTab::TDiagnosticsTab(const LoggerConfig& config, const StringTable& texts, QWidget* parent)
    : QWidget(parent), config_(config), texts_(texts)
{
    setObjectName("TabSheet4Page");
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(6);
    grid->addWidget(Label(this, "LblStatusField", "Status:"), 0, 0);
    ComboStatusField = new QComboBox(this);
    ComboStatusField->setObjectName("ComboStatusField");
    // The status list spans columns 1 to 6 of the first row, and column 5, the channel status
    // column, takes the spare width.
    grid->addWidget(ComboStatusField, 0, 1, 1, 6);
    grid->setColumnStretch(5, 1);
    const char* const heads[][2] = {{"LblLog", "Canal"},   {"LblTag", "Tag"},         {"LblVal", "Valor"},
                                    {"LblUnit", "Unidade"}, {"LblAlm", "Alarme"},    {"LblStatusCh", "Status"},
                                    {"LblFilt", "Filtro"}};
    // Heads go in row 1 from column 0, so channel c takes row c + 2.
    for (int i = 0; i < 7; ++i)
        grid->addWidget(Label(this, heads[i][0], heads[i][1]), 1, i);
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const QString n = QString::number(c + 1);
        grid->addWidget(new QLabel(n, this), c + 2, 0);
        EditTagCh[i] = Edit(this, "EditTagCh" + n, 8);
        EditValCh[i] = Edit(this, "EditValCh" + n, 7);
        EditValCh[i]->setAlignment(Qt::AlignRight);
        EditUnitCh[i] = Edit(this, "EditUnitCh" + n, 8);
        LblLoCh[i] = new QLabel(QStringLiteral("Lo"), this);
        LblLoCh[i]->setObjectName("LblLoCh" + n);
        LblHiCh[i] = new QLabel(QStringLiteral("Hi"), this);
        LblHiCh[i]->setObjectName("LblHiCh" + n);
        // The red Lo and Hi marks start hidden; ShowAlarmMarks shows them from the alarm word.
        for (QLabel* mark : {LblLoCh[i], LblHiCh[i]}) {
            mark->setStyleSheet("color: red; font-weight: bold");
            mark->setVisible(false);
        }
        auto* marks = new QHBoxLayout;
        marks->addWidget(LblLoCh[i]);
        marks->addWidget(LblHiCh[i]);
        marks->addStretch();
        ComboStatusCh[i] = new QComboBox(this);
        ComboStatusCh[i]->setObjectName("ComboStatusCh" + n);
        EditFiltCh[i] = Edit(this, "EditFiltCh" + n, 2, false);
        // One digit typed; a filter the logger holds past 9 is shown whole, so a tick does not
        // write a cut one.
        LimitTyping(EditFiltCh[i], 1);
        // The box pointer is captured by value so the lambda keeps its own row's box, and the
        // connection, with the box as context, ends when the box is destroyed.
        QLineEdit* filter = EditFiltCh[i];
        // EditFiltCh<n>Exit: an emptied filter shows "0" when left.
        connect(filter, &QLineEdit::editingFinished, filter,
                [filter] { filter->setText(QString::fromStdString(FilterTextOnExit(filter->text().toStdString()))); });
        grid->addWidget(EditTagCh[i], c + 2, 1);
        grid->addWidget(EditValCh[i], c + 2, 2);
        grid->addWidget(EditUnitCh[i], c + 2, 3);
        grid->addLayout(marks, c + 2, 4);
        grid->addWidget(ComboStatusCh[i], c + 2, 5);
        grid->addWidget(EditFiltCh[i], c + 2, 6);
    }
    // The logger's counters and mains below the channels, each caption over its field.
    auto* below = new QHBoxLayout;
    // Each call adds a column with the caption over the field to below, which is captured by
    // reference, and returns the new read-only field.
    const auto field = [&](const char* labelName, const char* caption, const char* name, int chars) {
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        column->addWidget(Label(this, labelName, caption));
        QLineEdit* edit = Edit(this, name, chars);
        column->addWidget(edit);
        column->addStretch();
        below->addLayout(column);
        return edit;
    };
    EditLog = field("LblLogCount", "Aquisições armazenadas", "EditLog", 10);
    EditSerial = field("LblSerial", "Número de Série", "EditSerial", 10);
    EditFirmware = field("LblFirmware", "Versão de Firmware", "EditFirmware", 10);
    below->addStretch();
    // Item 0 is 50Hz and item 1 is 60Hz; Mains60Hz and SetMains depend on that order.
    RadioPower = new RadioGroup(QString::fromUtf8("Alimentação"), {"50Hz", "60Hz"}, this);
    RadioPower->setObjectName("RadioPower");
    RadioPower->SetColumns(2);
    below->addWidget(RadioPower);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(below);
    layout->addStretch();
}

void TDiagnosticsTab::ReserveTextWidths()
{
    FitComboToTexts(ComboStatusField, StatusLines(0xFFFF, texts_));
    for (QComboBox* combo : ComboStatusCh)
        FitComboToTexts(combo, ChannelStatusLines(0xFF, texts_));
}

void TDiagnosticsTab::Fill()
{
    Enter();
    // Unlike Enter, this overwrites what the user typed in the filter boxes, with the filters
    // written as whole numbers.
    for (int c = 0; c < LoggerChannels; ++c)
        EditFiltCh[static_cast<size_t>(c)]->setText(QString::number(config_.Channels[static_cast<size_t>(c)].Filter));
    SetMains(config_.MainsFrequency);
}

void TDiagnosticsTab::Enter()
{
    // The first status line is chosen.
    ShowStatusField(StatusLines(config_.StatusWord, texts_), 0);
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const ChannelConfig& ch = config_.Channels[i];
        EditTagCh[i]->setText(Cp1252::ToQString(ch.Tag));
        EditUnitCh[i]->setText(ChannelUnitText(ch, ch.Fahrenheit));
        ShowChannelStatus(c, ChannelStatusLines(ch.Status, texts_));
    }
    ShowAlarmMarks(config_.AlarmWord);
    // The serial number is zero-padded to eight digits: 1234 shows as 00001234.
    EditSerial->setText(QString::asprintf("%08llu", static_cast<unsigned long long>(config_.SerialNumber)));
    // Firmware is split as value / 100 and two digits of value % 100: 220 shows as 2.20 and 305 as
    // 3.05.
    EditFirmware->setText(QString::asprintf("%d.%02d", config_.Firmware / 100, config_.Firmware % 100));
}

void TDiagnosticsTab::ShowValue(int channel, const std::string& text)
{
    EditValCh[static_cast<size_t>(channel)]->setText(Cp1252::ToQString(text));
}

void TDiagnosticsTab::ShowStatusField(const std::vector<std::string>& items, int selected)
{
    FillCombo(ComboStatusField, items, selected);
}

void TDiagnosticsTab::ShowChannelStatus(int channel, const std::vector<std::string>& items)
{
    FillCombo(ComboStatusCh[static_cast<size_t>(channel)], items, 0);
}

void TDiagnosticsTab::ShowAlarmMarks(uint16_t alarmWord)
{
    for (int c = 0; c < LoggerChannels; ++c) {
        // Channel c's Lo mark follows bit 2c and its Hi mark follows bit 2c + 1; an alarm word of
        // 6 (bits 1 and 2) shows the Hi mark of channel 1 and the Lo mark of channel 2, as
        // numbered on the page.
        LblLoCh[static_cast<size_t>(c)]->setVisible(alarmWord & (1u << (2 * c)));
        LblHiCh[static_cast<size_t>(c)]->setVisible(alarmWord & (1u << (2 * c + 1)));
    }
}

std::string TDiagnosticsTab::FilterText(int channel) const
{
    // The box's text is returned as typed, converted to CP1252, with no check.
    return Cp1252::FromQString(EditFiltCh[static_cast<size_t>(channel)]->text());
}

void TDiagnosticsTab::SetFilterText(int channel, const std::string& text)
{
    EditFiltCh[static_cast<size_t>(channel)]->setText(Cp1252::ToQString(text));
}

// Only index 1, 60Hz, gives true; any other index gives false.
bool TDiagnosticsTab::Mains60Hz() const { return RadioPower->ItemIndex() == 1; }

void TDiagnosticsTab::SetMains(int frequency)
{
    // 60Hz is chosen only when MainsFrequencyShown gives 60; any other value shows 50Hz.
    RadioPower->SetItemIndex(MainsFrequencyShown(frequency) == 60 ? 1 : 0);
}

void TDiagnosticsTab::ShowStoredCount(const std::string& text) { EditLog->setText(Cp1252::ToQString(text)); }

}  // namespace vironde
