/*
 * Builds the main window's tabs, buttons and timers, then carries the session from its first
 * showing to its close. The constructor keeps an order the members need: pages are built, then
 * wired, then the login dialogs and the translation are set up, and only then does FitToTexts
 * measure the translated texts. The first showing defers FormShow to the event loop. FormShow
 * loads the settings, asks for the password and reads the logger, then either fills every tab or
 * falls back to the communication tab alone. Cancel, Esc and a close of the window all end in
 * FormClose, which saves the settings and stops polling.
 */
#include "configurator/forms/umain.h"

#include "configurator/acquisition_math.h"
#include "configurator/first_reading.h"
#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/page_widgets.h"
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/ulogin.h"
#include "configurator/forms/upwdadmin.h"
#include "configurator/forms/uproglog.h"
#include "configurator/input_types.h"
#include "configurator/translation.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/application_title.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/poll_timer.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/tab_switch_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vironde {

namespace {

constexpr int TimerMs = 500;
// The window's size where the desktop's font lets every text be read at it.
constexpr int FormWidth = 572;
constexpr int FormHeight = 365;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    return button;
}

}  // namespace

// settings_, writer_ and offsets_ take members declared above them in the header. The declaration
// order, not this list, decides that those members are built first.
TFormMain::TFormMain(TFormDlgComm& progress, TFormProgLog& progLog, std::optional<LanguageList> lines, QWidget* parent)
    : QDialog(parent), progress_(progress), progLog_(progLog), lines_(std::move(lines)),
      settings_(master_.Link, passwordFlag_), writer_(config_, edits_, master_, progress_, texts_),
      offsets_(master_, config_, texts_, progress_)
{
    setObjectName("FormMain");
    setWindowTitle(QStringLiteral("Configurador Vireon V1.46"));
    // This title is read from texts_ before any translation. A translated line for the control
    // "Application" replaces it in SetCaption.
    SetApplicationTitle(Entry(StringTable::ApplicationTitle));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Each page gets an object name so that SetCaption can find it with findChild and retitle its
    // tab through indexOf.
    const auto tab = [this](const char* name, const char* caption) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(name);
        PageControl1->addTab(page, QString::fromUtf8(caption));
        return page;
    };
    TabSheet1 = tab("TabSheet1", "Canais");
    TabSheet2 = tab("TabSheet2", "Aquisições");
    TabSheet3 = tab("TabSheet3", "Comunicação");
    TabSheet4 = tab("TabSheet4", "Diagnóstico");
    tsCalibOffset = tab("tsCalibOffset", "Calibração");
    BuildChannelsTab();
    BuildAcquisitionsTab();
    BuildPages();
    SwitchTabsFromAnyField(*PageControl1);

    btnSenha = Button(this, "btnSenha", "&Senha", "Configuração de Senha");
    ButtonOK = Button(this, "ButtonOK", "&OK", "Aplicar configuração e sair");
    ButtonCancel = Button(this, "ButtonCancel", "&Cancelar", "Sair");
    ButtonApply = Button(this, "ButtonApply", "&Aplicar", "Aplica Configuração");
    ButtonHelp = Button(this, "ButtonHelp", "A&juda", "Ajuda");
    // Apply stays off until ShowReadConfiguration sets it from edits_.
    ButtonApply->setEnabled(false);
    auto* panel = new QHBoxLayout;
    panel->addWidget(btnSenha);
    panel->addStretch();
    for (QPushButton* b : {ButtonOK, ButtonCancel, ButtonApply, ButtonHelp})
        panel->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(panel);

    Timer1 = new PollTimer(this);
    btnTimer = new QTimer(this);
    Timer1->setInterval(TimerMs);
    btnTimer->setInterval(TimerMs);

    WireChannelsTab();
    WireAcquisitionsTab();
    WireButtons();

    // Built once here, so one login and its count of tries serve the whole run.
    login_ = std::make_unique<TFrmLogin>(lines_, this);
    pwdAdmin_ = std::make_unique<TFrmPwdAdmin>(lines_, this);
    // Without a loaded translation, the Portuguese captions and the entries texts_ starts with are
    // kept.
    if (lines_)
        ApplyTranslation();
    ComboHostPortDropDown();
    // Runs after the translation, so the fixed size is measured with the translated captions and
    // entries.
    FitToTexts();
    // Hidden only after the measuring, so the calibration page's size still counts; the key chord
    // shows it later.
    PageControl1->setTabVisible(PageControl1->indexOf(tsCalibOffset), false);
}

void TFormMain::FitToTexts()
{
    DiagPage->ReserveTextWidths();
    CalibPage->ReserveTextWidths();
    std::vector<std::string> types;
    // Both scales' name for each input type are measured, so the list keeps one width whichever
    // scale fills it.
    for (int t = 0; t < InputTypeCount; ++t) {
        types.push_back(texts_.Entry(StringTable::InputTypesCelsius + t));
        types.push_back(texts_.Entry(StringTable::InputTypesFahrenheit + t));
    }
    FitComboToTexts(ComboInpType, types);
    for (QComboBox* year : {ComboStartYr, ComboStopYr})
        FitComboToTexts(year, {"0000"});  // four digits
    // The summary's values at their longest: a duration of years, longer than a date and time.
    const TimeRecord longest{99, 11, 30, 23, 59, 59, 900};
    const QString longestDuration = Cp1252::ToQString(DurationText(
        longest, {texts_.Entry(StringTable::Years), texts_.Entry(StringTable::Months), texts_.Entry(StringTable::Days)}));
    for (QLabel* label : {LblDateTimeActual, LbDateTimeVirDel, LblMemAvail, LblProgLog, LblProgInterv, LblExpectedTime})
        label->setMinimumWidth(label->indent() + label->fontMetrics().horizontalAdvance(longestDuration));

    // Measured with every tab shown, and every group a fill may show.
    const QSignalBlocker block(PageControl1);
    // The visibility of each tab is kept so it can be restored exactly once the size is taken.
    std::vector<bool> tabs;
    for (int i = 0; i < PageControl1->count(); ++i) {
        tabs.push_back(PageControl1->isTabVisible(i));
        PageControl1->setTabVisible(i, true);
    }
    std::vector<std::pair<QWidget*, bool>> groups;
    for (QWidget* group : std::initializer_list<QWidget*>{RadioDec, RadioHabDecimal, RadioMode}) {
        groups.emplace_back(group, group->isHidden());
        group->show();
    }
    const QSize needed = minimumSizeHint();
    for (const auto& [group, hidden] : groups)
        group->setHidden(hidden);
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, tabs[static_cast<size_t>(i)]);
    // Each dimension is the larger of the form's and the measured one: a need of 600×340 gives
    // 600×365.
    setFixedSize(QSize(FormWidth, FormHeight).expandedTo(needed));
}

TFormMain::~TFormMain() = default;

QString TFormMain::Entry(int n) const { return Cp1252::ToQString(texts_.Entry(n)); }

void TFormMain::SetCaption(const std::string& control, int item, const std::string& text)
{
    const QString caption = Cp1252::ToQString(text);
    // "Application" and "FormMain" are names with no widget behind them. Any other name is looked
    // up by object name, and unknown names are ignored.
    if (control == "Application") {
        SetApplicationTitle(caption);
        return;
    }
    if (control == "FormMain") {
        setWindowTitle(caption);
        return;
    }
    QWidget* widget = findChild<QWidget*>(QString::fromStdString(control));
    if (!widget)
        return;
    if (auto* group = qobject_cast<RadioGroup*>(widget)) {
        if (item < 0) {
            group->setTitle(caption);
        } else {
            QStringList items = group->Items();
            while (items.size() <= item)
                items.append(QString());
            items[item] = caption;
            const int selected = group->ItemIndex();
            group->SetItems(items);
            group->SetItemIndex(selected);
        }
    } else if (const int page = PageControl1->indexOf(widget); page >= 0) {
        PageControl1->setTabText(page, caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(caption);
    }
}

void TFormMain::ApplyTranslation()
{
    TranslateCaptions(*lines_, [this](const std::string& control, int item, const std::string& text) {
        SetCaption(control, item, text);
    });
    // Runs after the captions, so each copy takes the source label's translated text.
    for (const CaptionCopy& copy : CaptionCopies())
        if (auto* from = findChild<QLabel*>(copy.From))
            SetCaption(copy.To, -1, Cp1252::FromQString(from->text()));
    // Entries are translated last; everything shown from texts_ after this point is translated.
    TranslateEntries(texts_, *lines_);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // shown_ makes later showings skip FormShow, so the login and the logger reading happen once
    // per run.
    if (shown_)
        return;
    shown_ = true;
    // After the window has appeared, as its show handler ran once it was on the screen.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFormMain::FormShow()
{
    settings_.LoadSettings();
    // Cancel, or the tries used up, ends the program before the port is opened.
    if (!LoginAtShow(*login_, passwordFlag_)) {
        close();
        return;
    }
    // When no logger could be read, only the communication tab is left and the tab fill below is
    // skipped.
    if (ReadLoggerAtStart(master_, texts_, progress_, config_, view_) == StartMode::CommOnly) {
        EnterCommOnlyMode();
        return;
    }
    ShowReadConfiguration();
}

void TFormMain::ShowReadConfiguration()
{
    // The live state is reset before the tabs are filled from the newly read configuration.
    live_.ConfigurationRead();
    ShowChannelsTab();
    ShowAcquisitionsTab();
    ShowCommunicationTab();
    ShowDiagnosticsTab();
    ShowConfigTabs();
    {
        // The tab change is blocked, so currentPage_ is set by hand to what the change handler
        // would have recorded.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentWidget(TabSheet1);
    }
    currentPage_ = TabSheet1;
    EditTitle->setFocus();
    ButtonApply->setText(Entry(StringTable::ApplyCaption));
    ButtonOK->setEnabled(true);
    // Apply reflects edits_ after the reading rather than forcing it on.
    ButtonApply->setEnabled(edits_.ApplyEnabled());
}

void TFormMain::EnterCommOnlyMode()
{
    {
        const QSignalBlocker block(PageControl1);
        // The calibration tab is hidden here too. OK and Apply are turned off because no
        // configuration was read to write back.
        for (QWidget* page : {TabSheet1, TabSheet2, TabSheet4, tsCalibOffset})
            PageControl1->setTabVisible(PageControl1->indexOf(page), false);
        PageControl1->setCurrentWidget(TabSheet3);
    }
    currentPage_ = TabSheet3;
    ShowCommunicationTab();
    ButtonOK->setEnabled(false);
    ButtonApply->setEnabled(false);
}

void TFormMain::ShowConfigTabs()
{
    // Calibration is not among these pages; it stays as it was.
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet4})
        PageControl1->setTabVisible(PageControl1->indexOf(page), true);
}

void TFormMain::ButtonCancelClick()
{
    // Polling stops before the offsets are restored and the window closes.
    Timer1->stop();
    // Cancel discards: changed offsets go back unasked.
    if (ActiveTab() == ConfigTab::Calibration)
        offsets_.RestoreOffsets();
    close();
}

void TFormMain::ButtonProgLogClick()
{
    // A snapshot of the start and stop choice and the raw "Parar após" text, in cp1252, for the
    // dialog's counts.
    ProgrammeChoice choice;
    choice.StartRemote = RadioStartRemote->isChecked();
    choice.StartTime = RadioStartTime->isChecked();
    choice.StartEvent = RadioStartEvent->isChecked();
    choice.StopTime = RadioStopTime->isChecked();
    choice.StopNbr = RadioStopNbr->isChecked();
    choice.StopWrap = RadioStopWrap->isChecked();
    choice.StopFull = RadioStopFull->isChecked();
    choice.StopNumberText = Cp1252::FromQString(EditStopNbr->text());
    // A count that is no number is shown in its box; the dialog then shows what it showed before.
    guarded([&] { progLog_.FillCounts(config_, choice); });
    progLog_.exec();
}

void TFormMain::reject() { guarded([this] { ButtonCancelClick(); }); }

void TFormMain::closeEvent(QCloseEvent* event)
{
    guarded([this] { FormClose(); });
    // The window closes here; QDialog's own close handler would go round through reject(), which
    // is the Cancel button.
    event->accept();
}

void TFormMain::FormClose()
{
    settings_.SaveSettings();
    Timer1->stop();
}

ConfigTab TFormMain::ActiveTab() const
{
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet2)
        return ConfigTab::Acquisitions;
    if (page == TabSheet3)
        return ConfigTab::Communication;
    if (page == TabSheet4)
        return ConfigTab::Diagnostics;
    if (page == tsCalibOffset)
        return ConfigTab::Calibration;
    // Any other page, TabSheet1 included, counts as Channels, and so does no page at all.
    return ConfigTab::Channels;
}

}  // namespace vironde
