#pragma once

#include "main/shell/collect_press.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The dialog "Coletar Dados": the user picks a device of the device table by its label and
// downloads its data logger's acquisitions (Device > Collect).
class TFormCollect : public QDialog {
    Q_OBJECT
public:
    explicit TFormCollect(CollectServices& services, QWidget* parent = nullptr);

    // Event handlers (public so the tests can drive them like the events do).
    void FormCreate();
    void FormShow();
    void ComboDevNameChange();
    void ButtonCollectClick();
    void ButtonCancelClick() { close(); }

    const CollectTexts& Texts() const { return texts_; }
    // Where collected recordings are saved (empty: the process's current directory).
    void SetSaveFolder(std::string folder) { folder_ = std::move(folder); }

    bool Ready = false;
    QLabel* LabelDev;
    QLabel* LabelName;
    QLabel* PanelDev;
    QComboBox* ComboDevName;
    QPushButton* ButtonCollect;
    QPushButton* ButtonCancel;
    QCheckBox* ckEraseAcquis;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Language();

    CollectServices& services_;
    CollectTexts texts_;
    std::string folder_;
};
