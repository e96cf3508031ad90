#pragma once

#include "main/device/forms/form_support.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The model selection dialog: the user picks the model (plug-in name) of a device-table row from
// the models found at program start. Shown modally by the communication dialog; on Accepted the
// chosen model is ChosenModel().
class TFormSelectDevice : public QDialog {
    Q_OBJECT
public:
    // models: the plug-in names in the order offered (DiscoverModels()).
    explicit TFormSelectDevice(const std::vector<std::string>& models, QWidget* parent = nullptr);

    void Language(const TextLookup& lookup);

    // The text of PanelSelectedDevice (cp1252): the choice, or NoChoiceText.
    std::string ChosenModel() const;

    // Handlers.
    void FormShow();
    void ListBoxSelectedDeviceMouseDown(QListWidgetItem* item);
    void ButtonOKClick();
    void ButtonCancelClick();

    QListWidget* ListBoxSelectedDevice;
    QLabel* PanelSelectedDevice;
    QLabel* LabelSel;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    std::string NoChoiceText;

protected:
    void showEvent(QShowEvent* event) override;
};
