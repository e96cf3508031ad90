#pragma once

#include "main/shell/configurator_launcher.h"

#include <QDialog>

class LinkServices;
class PassHandOver;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Executa o Configurador": starts the configurator program of the chosen device type.
class TFormCfg : public QDialog {
    Q_OBJECT
public:
    TFormCfg(LinkServices& link, const PassHandOver& acquisition, QWidget* parent = nullptr);
    ~TFormCfg() override;

    // Event handlers (public so the tests can drive them like the events do).
    void ComboCfgChange();
    void SpeedButton1Click();
    void BitBtnExecutarClick();
    void ButtonCloseClick();

    QLabel* LabelDev;
    QComboBox* ComboCfg;
    QLabel* LabelConf;
    QLineEdit* edConfigurator;
    QToolButton* SpeedButton1;
    QLabel* Image1;
    QPushButton* BitBtnExecutar;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LinkServices& link_;
    const PassHandOver& acquisition_;
    ConfiguratorLauncher launcher_;
    LauncherTexts texts_;
    bool ready_ = false;
};

// The shared instance, created at program start.
extern TFormCfg* _FormCfg;
