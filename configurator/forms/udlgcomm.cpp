#include "configurator/forms/udlgcomm.h"

#include "platform/cp1252.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vironde {

TFormDlgComm::TFormDlgComm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FormDlgComm");
    setWindowTitle(QString::fromUtf8("Comunicação"));
    LblMsg = new QLabel(QStringLiteral("Tentando comunicação.      Aguarde..."), this);
    Bar1 = new QProgressBar(this);
    Bar1->setRange(0, 100);
    Bar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMsg);
    layout->addWidget(Bar1);
    setFixedSize(360, 90);
}

void TFormDlgComm::ShowCommProgress(const std::string& caption, const std::string& text, int maximum)
{
    setWindowTitle(Cp1252::ToQString(caption));
    LblMsg->setText(Cp1252::ToQString(text));
    Bar1->setRange(0, std::max(0, maximum));
    Bar1->setValue(0);
    show();
    repaint();
}

void TFormDlgComm::StepCommProgress(int n) { SetCommPosition(Bar1->value() + n); }

void TFormDlgComm::SetCommPosition(int position)
{
    Bar1->setValue(std::clamp(position, Bar1->minimum(), Bar1->maximum()));
    repaint();
}

void TFormDlgComm::CloseCommProgress() { hide(); }

}  // namespace vironde
