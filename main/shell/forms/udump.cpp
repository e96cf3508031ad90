/*
 * Builds the memory-dump debug dialog and keeps _frmDump pointing at the first instance that is
 * still alive. Each showing refills the device combo from DumpDeviceItems with signals blocked and
 * clears the model panel. Picking a label then shows the model the services give for it. OK passes
 * the label and the shown model to RunRegisterDump while a UserJob exists.
 */
#include "main/shell/forms/udump.h"

#include "main/shell/forms/translation_ui.h"
#include "main/shell/register_dump.h"
#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/user_job.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TfrmDump* _frmDump = nullptr;

TfrmDump::TfrmDump(RegisterDumpServices& services, QWidget* parent)
    : QDialog(parent), LabelName(new QLabel("Name", this)), ComboDevName(new QComboBox(this)),
      LabelDev(new QLabel("Device", this)), PanelDev(new QLabel(this)), BitBtn1(new QPushButton("OK", this)),
      BitBtn2(new QPushButton("Cancel", this)), services_(services) {
    setObjectName("frmDump");
    setWindowTitle("Debug Form - Dump Memory");
    LabelName->setObjectName("LabelName");
    ComboDevName->setObjectName("ComboDevName");
    ComboDevName->setEditable(false);
    LabelDev->setObjectName("LabelDev");
    PanelDev->setObjectName("PanelDev");
    PanelDev->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelDev->setMinimumWidth(160);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2->setObjectName("BitBtn2");

    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelName, 0, 0);
    grid->addWidget(ComboDevName, 0, 1);
    grid->addWidget(LabelDev, 1, 0);
    grid->addWidget(PanelDev, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(ComboDevName, &QComboBox::currentIndexChanged, this, &TfrmDump::ComboDevNameChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDump::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmDump::BitBtn2Click);
    ExitByCancel(*this, *BitBtn2);
    // Only the first dialog constructed registers itself. A later one leaves the global pointing
    // at the earlier one.
    if (!_frmDump)
        _frmDump = this;
}

TfrmDump::~TfrmDump() {
    // The global is cleared only when it names this dialog, so destroying an unregistered instance
    // leaves the registered one in place.
    if (_frmDump == this)
        _frmDump = nullptr;
}

void TfrmDump::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmDump::FormShow() {
    // The blocker lasts for the whole function, so selecting index 0 does not fill the panel, and
    // the panel ends up empty after each showing.
    const QSignalBlocker blocker(ComboDevName);
    ComboDevName->clear();
    for (const std::string& item : DumpDeviceItems(services_))
        ComboDevName->addItem(Cp1252::ToQString(item));
    ComboDevName->setCurrentIndex(0);
    PanelDev->clear();
}

void TfrmDump::ComboDevNameChange() {
    // The model is looked up by the combo's current text, converted to CP1252, and shown as the
    // services return it.
    PanelDev->setText(Cp1252::ToQString(services_.ModelOfLabel(Cp1252::FromQString(ComboDevName->currentText()))));
}

void TfrmDump::BitBtn1Click() {
    // The job is a local, so it exists for exactly the span of RunRegisterDump, which gets the
    // label and the model as the panel shows them.
    const UserJob job;
    RunRegisterDump(Cp1252::FromQString(ComboDevName->currentText()), Cp1252::FromQString(PanelDev->text()),
                    services_);
}

void TfrmDump::BitBtn2Click() { close(); }
