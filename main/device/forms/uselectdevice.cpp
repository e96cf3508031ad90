/*
 * Builds the model selection dialog and keeps its choice in the PanelSelectedDevice label.
 * Pressing a list item copies its text there, each showing resets it to NoChoiceText, and OK
 * accepts with whatever the panel then holds. When OK finds no choice yet, it takes the selected
 * item, or else the first item; with an empty list it rejects instead. Language replaces
 * NoChoiceText as well, so the later resets and the OK check use the translated text.
 */
#include "main/device/forms/uselectdevice.h"

#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// NoChoiceText is held as cp1252, so it compares directly with ChosenModel(), which converts the
// panel text back the same way.
TFormSelectDevice::TFormSelectDevice(const std::vector<std::string>& models, QWidget* parent)
    : QDialog(parent), NoChoiceText(Cp1252::FromUtf8("Dispositivo"))
{
    setWindowTitle(QStringLiteral("Seleção de Dispositivo"));
    LabelSel = new QLabel(QStringLiteral("Selecione o Dispositivo:"), this);
    ListBoxSelectedDevice = new QListWidget(this);
    for (const std::string& model : models)
        ListBoxSelectedDevice->addItem(Cp1252::ToQString(model));
    PanelSelectedDevice = new QLabel(Cp1252::ToQString(NoChoiceText), this);
    PanelSelectedDevice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelSelectedDevice->setAlignment(Qt::AlignCenter);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelSel);
    layout->addWidget(ListBoxSelectedDevice);
    layout->addWidget(PanelSelectedDevice);
    layout->addLayout(ButtonRow(ButtonOK, ButtonCancel));

    // A double-click's first press has already copied the item into the panel, so ButtonOKClick
    // then accepts that item.
    connect(ListBoxSelectedDevice, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* item) { guarded([&] { ListBoxSelectedDeviceMouseDown(item); }); });
    connect(ListBoxSelectedDevice, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { guarded([&] { ButtonOKClick(); }); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { guarded([&] { ButtonOKClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { guarded([&] { ButtonCancelClick(); }); });
    ExitByCancel(*this, *ButtonCancel);
    InstallHelpKey(this);
}

void TFormSelectDevice::Language(const TextLookup& lookup)
{
    setWindowTitle(Cp1252::ToQString(TranslatedText(lookup, 193, Cp1252::FromQString(windowTitle()))));
    LabelSel->setText(Cp1252::ToQString(TranslatedText(lookup, 194, Cp1252::FromQString(LabelSel->text()))));
    // The stored no-choice text is translated as well, because FormShow and ButtonOKClick compare
    // against it and not against the panel's current text.
    NoChoiceText = TranslatedText(lookup, 113, NoChoiceText);
    PanelSelectedDevice->setText(Cp1252::ToQString(NoChoiceText));
    ButtonOK->setText(Cp1252::ToQString(TranslatedText(lookup, 104, Cp1252::FromQString(ButtonOK->text()))));
    ButtonCancel->setText(Cp1252::ToQString(TranslatedText(lookup, 105, Cp1252::FromQString(ButtonCancel->text()))));
}

std::string TFormSelectDevice::ChosenModel() const { return Cp1252::FromQString(PanelSelectedDevice->text()); }

void TFormSelectDevice::showEvent(QShowEvent* event)
{
    // Resetting on each showing keeps a model picked in an earlier showing from being accepted in
    // the next one.
    guarded([&] { FormShow(); });
    QDialog::showEvent(event);
}

void TFormSelectDevice::FormShow() { PanelSelectedDevice->setText(Cp1252::ToQString(NoChoiceText)); }

void TFormSelectDevice::ListBoxSelectedDeviceMouseDown(QListWidgetItem* item)
{
    // A null item leaves the panel unchanged.
    if (item)
        PanelSelectedDevice->setText(item->text());
}

void TFormSelectDevice::ButtonOKClick()
{
    // For example, the panel shows the no-choice text, the list holds A and B and nothing is
    // selected: item(0) is A, A is written to the panel, and the dialog is accepted with A.
    if (ChosenModel() == NoChoiceText) {
        const QList<QListWidgetItem*> selected = ListBoxSelectedDevice->selectedItems();
        QListWidgetItem* item = selected.isEmpty() ? ListBoxSelectedDevice->item(0) : selected.front();
        // No model to offer: nothing can be chosen, as if cancelled.
        if (!item) {
            reject();
            return;
        }
        PanelSelectedDevice->setText(item->text());
    }
    accept();
}

void TFormSelectDevice::ButtonCancelClick() { reject(); }
