#include "configurator/forms/udlgcomm.h"

#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/paint_while_busy.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vironde {

namespace {

// The dialog's size where its text fits.
constexpr int FormWidth = 360;
constexpr int FormHeight = 90;

}  // namespace

TFormDlgComm::TFormDlgComm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FormDlgComm");
    setWindowTitle(QString::fromUtf8("Comunicação"));
    // The window the user works in keeps the keyboard: nothing here can be pressed.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ExitAsJobProgress(*this, nullptr);
    LblMsg = new QLabel(QStringLiteral("Tentando comunicação.      Aguarde..."), this);
    Bar1 = new QProgressBar(this);
    Bar1->setRange(0, 100);
    Bar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMsg);
    layout->addWidget(Bar1);
    setFixedSize(FormWidth, FormHeight);
}

void TFormDlgComm::ShowCommProgress(const std::string& caption, const std::string& text, int maximum)
{
    setWindowTitle(Cp1252::ToQString(caption));
    LblMsg->setText(Cp1252::ToQString(text));
    setFixedSize(QSize(FormWidth, FormHeight).expandedTo(minimumSizeHint()));
    Bar1->setRange(0, std::max(0, maximum));
    Bar1->setValue(0);
    if (!job_)
        job_.emplace();
    show();
    // The transfer that follows keeps the UI thread: the dialog is drawn once the window system
    // shows it, and what changed is drawn again at each step.
    PaintWhileBusy(this);
}

void TFormDlgComm::StepCommProgress(int n) { SetCommPosition(Bar1->value() + n); }

void TFormDlgComm::SetCommPosition(int position)
{
    Bar1->setValue(std::clamp(position, Bar1->minimum(), Bar1->maximum()));
    PaintWhileBusy();
}

void TFormDlgComm::CloseCommProgress()
{
    hide();
    PaintWhileBusy();
    job_.reset();
}

}  // namespace vironde
