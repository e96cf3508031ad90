#pragma once

#include "main/device/forms/form_support.h"

#include <QDialog>

#include <functional>
#include <string>

class RadioGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormConfigure;

// The advanced communication settings: the link's time-out, the acquisition interval, the Modbus
// TCP port, parity and stop bits. Parity and stop bits reach the link state when clicked; time-out,
// port and interval at OK. The port (and the time-out while Modbus TCP is the connection) is also
// kept in the ModbusTCP section of Preferencias.ini when that file exists.
class TFormAdvance : public QDialog {
    Q_OBJECT
public:
    explicit TFormAdvance(QWidget* parent = nullptr);

    // The communication dialog whose connection choice decides the time-out defaults and whose
    // parity warning OK refreshes.
    void SetConfigure(TFormConfigure* configure) { configure_ = configure; }
    // The acquisition thread's interval (ms); until set, the dialog keeps one of its own.
    void SetIntervalAccess(std::function<int()> get, std::function<void(int)> set);

    void Language(const TextLookup& lookup);

    std::string GetIntervalText() const;

    // The selected index of the radio groups, -1 for none; setting one runs no click handler.
    int ParityItemIndex() const;
    void SetParityItemIndex(int index);
    int StopItemIndex() const;
    void SetStopItemIndex(int index);

    // Handlers.
    void FormShow();
    void ButtonOKClick();
    void ButtonCancelClick();
    void RadioGroupParityClick();
    void RadioGroupStopClick();
    void EditTimeoutExit();
    void EditIntervaloExit();
    void EditPortaModBusTCPExit();
    // The INI read of the creation and of every showing.
    void ReadPreferences();

    QLineEdit* EditTimeout;
    QLineEdit* EditIntervalo;
    QLineEdit* EditPortaModBusTCP;
    RadioGroup* RadioGroupParity;
    RadioGroup* RadioGroupStop;
    QLabel* LabelTimeout;
    QLabel* LabelIntervalo;
    QLabel* Label1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

    // The Modbus TCP port as text (cp1252).
    std::string TcpPort;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TcpChosen() const;
    void ApplyFields();

    TFormConfigure* configure_ = nullptr;
    int ownInterval_ = 1000;
    std::function<int()> getInterval_;
    std::function<void(int)> setInterval_;
};
