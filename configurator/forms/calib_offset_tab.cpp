/*
 * Builds the calibration page as a grid with one row per logger channel, and forwards its step
 * buttons and offset file buttons to the shared OffsetCalibration, which holds the offsets.
 * Pressing a Down or Up button starts btnTimer. Each tick asks OffsetCalibration for the next
 * interval and redraws the offset boxes, and releasing the button stops the timer. The host calls
 * Fill on entering the tab and ShowLiveValues on each live tick. The step buttons start disabled
 * until EnableOffsetButtons turns them on, as Fill, OpenByKeyChord and a reloaded offset file do.
 */
#include "configurator/forms/calib_offset_tab.h"

#include "configurator/forms/page_widgets.h"
#include "configurator/status_texts.h"
#include "platform/cp1252.h"
#include "platform/ui/poll_timer.h"
#include "platform/ui/user_job.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vironde {

namespace {

// Step buttons are created disabled; EnableOffsetButtons turns them on per channel.
QToolButton* StepButton(QWidget* parent, const QString& name, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setEnabled(false);
    return button;
}

}  // namespace

TCalibOffsetTab::TCalibOffsetTab(OffsetCalibration& offsets, const LoggerConfig& config, const StringTable& texts,
                                 QWidget* parent)
    : QWidget(parent), offsets_(offsets), config_(config), texts_(texts)
{
    setObjectName("tsCalibOffsetPage");
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // Each entry is a column head's object name and caption; head i goes to column i + 1, because
    // column 0 holds the channel numbers.
    const char* const heads[][2] = {{"Label29", "TAG"},   {"Label30", "Valor"},  {"Label31", "Unid."},
                                    {"Label32", "Status dos Canais"}, {"LblFiltCalib", "Filtro"},
                                    {"LblOfs", "Offset"}, {"LblOfsVal", "Valor Ref."}};
    for (int i = 0; i < 7; ++i) {
        auto* head = new QLabel(QString::fromUtf8(heads[i][1]), this);
        head->setObjectName(heads[i][0]);
        grid->addWidget(head, 0, i + 1);
    }
    // Channel c fills grid row c + 1 and its widgets are named with c + 1, so channel 0 takes row
    // 1 and names such as edTagCalib1.
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const QString n = QString::number(c + 1);
        grid->addWidget(new QLabel(n, this), c + 1, 0);
        edTagCalib[i] = ReadOnlyEdit(this, "edTagCalib" + n, 8);
        edValCalib[i] = ReadOnlyEdit(this, "edValCalib" + n, 7);
        edUnitCalib[i] = ReadOnlyEdit(this, "edUnitCalib" + n, 8);
        ComboStatusCalibCh[i] = new QComboBox(this);
        ComboStatusCalibCh[i]->setObjectName("ComboStatusCalibCh" + n);
        EditFiltCalibCh[i] = ReadOnlyEdit(this, "EditFiltCalibCh" + n, 2);
        btnChDown[i] = StepButton(this, "btnCh" + n + "Down", Qt::DownArrow);
        btnChUp[i] = StepButton(this, "btnCh" + n + "Up", Qt::UpArrow);
        EditOfsCh[i] = ReadOnlyEdit(this, "EditOfsCh" + n, 6);
        EditOfsCh[i]->setMaxLength(6);
        // Down and Up share one grid cell through a row with no spacing.
        auto* steps = new QHBoxLayout;
        steps->setSpacing(0);
        steps->addWidget(btnChDown[i]);
        steps->addWidget(btnChUp[i]);
        grid->addWidget(edTagCalib[i], c + 1, 1);
        grid->addWidget(edValCalib[i], c + 1, 2);
        grid->addWidget(edUnitCalib[i], c + 1, 3);
        grid->addWidget(ComboStatusCalibCh[i], c + 1, 4);
        grid->addWidget(EditFiltCalibCh[i], c + 1, 5);
        grid->addLayout(steps, c + 1, 6);
        grid->addWidget(EditOfsCh[i], c + 1, 7);

        // Each of the two buttons gets its own code from ButtonCode, captured by value, so each
        // lambda keeps its channel and direction.
        for (const bool up : {false, true}) {
            QToolButton* button = up ? btnChUp[i] : btnChDown[i];
            const int code = OffsetCalibration::ButtonCode(c, up);
            // Qt emits pressed, then released and, when the press ends over the button, clicked,
            // so on a click ButtonUp runs before ButtonClick, each in its own job.
            connect(button, &QToolButton::pressed, this, [this, code] { ButtonDown(code); });
            // The offset is written to the logger as the button is let go or clicked: jobs.
            connect(button, &QToolButton::released, this, [this, code] {
                // The UserJob lives until the lambda returns, so it spans the whole ButtonUp call.
                const UserJob job;
                ButtonUp(code);
            });
            connect(button, &QToolButton::clicked, this, [this, code] {
                const UserJob job;
                ButtonClick(code);
            });
        }
    }
    // Only the status column takes spare width.
    grid->setColumnStretch(4, 1);
    btSalvarOffset = new QPushButton(QStringLiteral("Salvar offset"), this);
    btSalvarOffset->setObjectName("btSalvarOffset");
    btCarregarOffset = new QPushButton(QStringLiteral("Carregar offset"), this);
    btCarregarOffset->setObjectName("btCarregarOffset");
    auto* files = new QHBoxLayout;
    files->addStretch();
    files->addWidget(btSalvarOffset);
    files->addWidget(btCarregarOffset);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(files);
    layout->addStretch();

    // btnTimer carries the auto-repeat while a step button is held; its interval starts at the
    // rest value.
    btnTimer = new PollTimer(this);
    btnTimer->setInterval(OffsetCalibration::RestIntervalMs);
    connect(btnTimer, &PollTimer::timeout, this, [this] { btnTimerTimer(); });
    // Saving only writes the file; nothing on the page changes.
    connect(btSalvarOffset, &QPushButton::clicked, this, [this] { offsets_.SaveOffsetFile(); });
    connect(btCarregarOffset, &QPushButton::clicked, this, [this] {
        const UserJob job;  // the offsets sent and read again
        const OffsetCalibration::OffsetLoad load = offsets_.LoadOffsetFile();
        // NotSent leaves the buttons, the boxes and the host untouched.
        if (load == OffsetCalibration::OffsetLoad::NotSent)
            return;
        // As after the key chord: the words read again shown, or the buttons disabled.
        const bool reloaded = load == OffsetCalibration::OffsetLoad::Reloaded;
        // A failed reread disables the step buttons of every channel and keeps the old box texts;
        // the host hears the result either way, if OnOffsetsReloaded is set.
        EnableOffsetButtons(reloaded);
        if (reloaded)
            ShowOffsets();
        if (OnOffsetsReloaded)
            OnOffsetsReloaded(reloaded);
    });
}

// On failure the boxes keep their earlier text, because ShowOffsets is skipped.
bool TCalibOffsetTab::OpenByKeyChord()
{
    const bool read = offsets_.ReloadOffsets();
    EnableOffsetButtons(read);
    if (read)
        ShowOffsets();
    return read;
}

// The read-only columns come from config_ first, with the first line of each status list chosen;
// OffsetCalibration's ShowOffsets(true) then runs before the boxes read Current.
void TCalibOffsetTab::Fill()
{
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const ChannelConfig& ch = config_.Channels[i];
        edTagCalib[i]->setText(Cp1252::ToQString(ch.Tag));
        edUnitCalib[i]->setText(ChannelUnitText(ch, ch.PendingFahrenheit));
        EditFiltCalibCh[i]->setText(QString::number(ch.Filter));
        FillCombo(ComboStatusCalibCh[i], ChannelStatusLines(ch.Status, texts_), 0);
    }
    offsets_.ShowOffsets(true);
    ShowOffsets();
    EnableOffsetButtons(true);
}

void TCalibOffsetTab::ReserveTextWidths()
{
    for (QComboBox* combo : ComboStatusCalibCh)
        FitComboToTexts(combo, ChannelStatusLines(0xFF, texts_));
}

void TCalibOffsetTab::ShowOffsets()
{
    // Each box shows Current(c) as a plain number.
    for (int c = 0; c < LoggerChannels; ++c)
        EditOfsCh[static_cast<size_t>(c)]->setText(QString::number(offsets_.Current(c)));
}

void TCalibOffsetTab::EnableOffsetButtons(bool on)
{
    // OffsetButtonEnabled decides per channel, so a channel may stay disabled even when on is
    // true; the Down and Up buttons of a channel always share one state.
    for (int c = 0; c < LoggerChannels; ++c) {
        const bool enabled = offsets_.OffsetButtonEnabled(c, on);
        btnChDown[static_cast<size_t>(c)]->setEnabled(enabled);
        btnChUp[static_cast<size_t>(c)]->setEnabled(enabled);
    }
}

void TCalibOffsetTab::ShowLiveValues(const std::array<std::string, LoggerChannels>& values)
{
    // Entry c of values goes to channel c's live value box, converted from CP1252.
    for (int c = 0; c < LoggerChannels; ++c)
        edValCalib[static_cast<size_t>(c)]->setText(Cp1252::ToQString(values[static_cast<size_t>(c)]));
}

void TCalibOffsetTab::ButtonDown(int code)
{
    // Starting with the rest interval restarts the timer, so a new press does not go on at
    // whatever interval the previous repeat left.
    offsets_.ButtonDown(code);
    btnTimer->start(OffsetCalibration::RestIntervalMs);
}

void TCalibOffsetTab::ButtonUp(int code)
{
    // Stopping first means no further tick steps after release; the interval is reset so the next
    // press starts from the rest value.
    btnTimer->stop();
    btnTimer->setInterval(OffsetCalibration::RestIntervalMs);
    offsets_.ButtonUp(code);
    ShowOffsets();
}

void TCalibOffsetTab::ButtonClick(int code)
{
    // Apply is signalled only when ButtonClick returns true and a handler is set; the boxes are
    // refreshed either way.
    if (offsets_.ButtonClick(code) && OnApplyEnabled)
        OnApplyEnabled();
    ShowOffsets();
}

void TCalibOffsetTab::btnTimerTimer()
{
    // Each tick lets OffsetCalibration pick the next interval through RepeatTick, so the repeat
    // pace can change while the button is held.
    btnTimer->setInterval(offsets_.RepeatTick());
    ShowOffsets();
}

}  // namespace vironde
