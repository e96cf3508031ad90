#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class RegisterDumpServices;

// The debug window "Debug Form - Dump Memory": a classic logger's calibration words, acquisition
// memory and configuration registers into three text files of the current directory.
class TfrmDump : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDump(RegisterDumpServices& services, QWidget* parent = nullptr);
    ~TfrmDump() override;

    // Event handlers (public so the tests can drive them like the events do).
    void FormShow();
    void ComboDevNameChange();
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel* LabelName;
    QComboBox* ComboDevName;
    QLabel* LabelDev;
    QLabel* PanelDev;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    RegisterDumpServices& services_;
};

// The shared instance, created at program start.
extern TfrmDump* _frmDump;
