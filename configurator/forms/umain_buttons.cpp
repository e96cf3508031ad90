// The main window's buttons, page changes, Timer1 and the key chord of "Calibração".
#include "configurator/forms/umain.h"

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/ulogin.h"
#include "configurator/forms/upwdadmin.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/poll_timer.h"
#include "platform/ui/user_job.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace vironde {

namespace {

constexpr const char* HelpFile = "Virdel.chm";
constexpr const char* CalibrationChord = "Ctrl+Shift+C";

}  // namespace

void TFormMain::WireButtons()
{
    // Connects a button's click to a member handler run inside guarded, so every handler wired
    // this way shares the same guard.
    const auto click = [this](QPushButton* button, void (TFormMain::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // OK and Apply write to the logger: jobs.
    const auto job = [this](QPushButton* button, void (TFormMain::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            guarded([this, handler] {
                const UserJob job;
                (this->*handler)();
            });
        });
    };
    job(ButtonOK, &TFormMain::ButtonOKClick);
    click(ButtonCancel, &TFormMain::ButtonCancelClick);
    job(ButtonApply, &TFormMain::ButtonApplyClick);
    click(ButtonHelp, &TFormMain::ButtonHelpClick);
    click(btnSenha, &TFormMain::btnSenhaClick);
    // currentChanged fires after the switch, so currentPage_ still holds the page being left.
    // Changing must get that old page before currentPage_ is updated, and Change then works on the
    // new one.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        guarded([this] {
            PageControl1Changing(currentPage_);
            currentPage_ = PageControl1->currentWidget();
            PageControl1Change();
        });
    });
    connect(Timer1, &PollTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    // The window sees the chord wherever the focus is.
    auto* chord = new QShortcut(QKeySequence(QString::fromLatin1(CalibrationChord)), this);
    // Qt::WindowShortcut makes the chord fire from any focused child of this window, not only from
    // the widget that has focus.
    chord->setContext(Qt::WindowShortcut);
    connect(chord, &QShortcut::activated, this, [this] {
        guarded([this] {
            const UserJob job;  // the offsets' read
            OpenCalibrationTab();
        });
    });
    // The calibration page asks the window to enable Apply. A successful reload refills the page
    // through PageControl1Change, and a failed one hides the tab.
    CalibPage->OnApplyEnabled = [this] { ButtonApply->setEnabled(true); };
    CalibPage->OnOffsetsReloaded = [this](bool read) {
        if (read)
            PageControl1Change();
        else
            HideCalibrationTab();
    };
}

void TFormMain::ButtonOKClick()
{
    // The window stays open with its edits when a write did not run to the end.
    if (writer_.ButtonOKClick())
        close();
    else
        ButtonApply->setEnabled(edits_.ApplyEnabled());
}

void TFormMain::ButtonApplyClick()
{
    // Communication writes the network parameters and then disables Apply. Calibration goes
    // through OpenByKeyChord first. Every other tab lets writer_ decide and returns early, so the
    // last setEnabled(false) runs only for the first two cases.
    switch (ActiveTab()) {
    case ConfigTab::Communication:
        CommPage->Logic().WriteNetworkParameters();
        break;
    case ConfigTab::Calibration:
        if (!CalibPage->OpenByKeyChord())
            return;  // Apply stays enabled
        break;
    default:
        writer_.ButtonApplyClick();
        // A flag left by a refused or cut write keeps Apply enabled.
        ButtonApply->setEnabled(edits_.ApplyEnabled());
        return;
    }
    ButtonApply->setEnabled(false);
}

// Opens the help file through HelpOpener for the Vironde program.
void TFormMain::ButtonHelpClick() { HelpOpener(AppProgram::Vironde).Open(QString::fromLatin1(HelpFile)); }

// Forwards to the free function of the same name with the login and admin dialogs and the password
// flag.
void TFormMain::btnSenhaClick() { vironde::btnSenhaClick(*login_, *pwdAdmin_, passwordFlag_); }

void TFormMain::PageControl1Changing(QWidget* leaving)
{
    // TabSheet2 holds the acquisitions controls and TabSheet4 the diagnostics page, and both are
    // fed by Timer1. Leaving either stops it, and PageControl1Change starts it again for the next
    // tab if that tab needs it.
    if (leaving == TabSheet2 || leaving == TabSheet4)
        Timer1->stop();
    else if (leaving == TabSheet3)
        CommPage->Logic().LeaveTab();
    else if (leaving == tsCalibOffset)
        offsets_.LeaveTab();
}

void TFormMain::PageControl1Change()
{
    // The caption is reset on every change so that only the Communication tab shows the modify
    // caption.
    ButtonApply->setText(Entry(StringTable::ApplyCaption));
    const ConfigTab tab = ActiveTab();
    // The timer starts only for a tab whose entry interval is positive; an interval of zero or
    // less leaves Timer1 as it was.
    if (const int interval = LiveTabs::TimerIntervalOnEnter(tab); interval > 0)
        Timer1->start(interval);
    switch (tab) {
    case ConfigTab::Channels:
        EditTitle->setFocus();
        break;
    case ConfigTab::Acquisitions:
        // When live_ blocks acquisitions, every control is disabled and the choice and multipliers
        // are not refreshed.
        if (live_.AcquisitionsBlocked()) {
            DisableAcquisitionControls();
        } else {
            EnableAcquisitionControls();
            ShowAcquisitionChoice();
            EnableMultiplierFields();
        }
        break;
    case ConfigTab::Communication:
        ButtonApply->setText(Entry(StringTable::ModifyCaption));
        break;
    case ConfigTab::Diagnostics:
        DiagPage->Enter();
        break;
    case ConfigTab::Calibration:
        CalibPage->Fill();
        break;
    }
}

void TFormMain::Timer1Timer()
{
    // Each tick refreshes only the active tab. On Acquisitions it shows the PC clock and the
    // logger clock, and other tabs with no case do nothing.
    switch (ActiveTab()) {
    case ConfigTab::Acquisitions:
        LblDateTimeActual->setText(QString::fromStdString(PcClockText(GetPcTime())));
        LbDateTimeVirDel->setText(QString::fromStdString(live_.ShowLoggerClock()));
        break;
    case ConfigTab::Diagnostics:
        live_.DiagnosticsTick(*DiagPage);
        break;
    case ConfigTab::Calibration:
        CalibPage->ShowLiveValues(live_.CalibrationTick());
        break;
    default:
        break;
    }
}

void TFormMain::OpenCalibrationTab()
{
    // If the key chord does not open the page, the tab is hidden again.
    if (!CalibPage->OpenByKeyChord()) {
        HideCalibrationTab();
        return;
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tsCalibOffset), true);
    // setCurrentWidget on the page that is already current emits no currentChanged, so the fill is
    // run directly in that case.
    if (PageControl1->currentWidget() == tsCalibOffset)
        PageControl1Change();
    else
        PageControl1->setCurrentWidget(tsCalibOffset);
}

void TFormMain::HideCalibrationTab() { PageControl1->setTabVisible(PageControl1->indexOf(tsCalibOffset), false); }

}  // namespace vironde
