#pragma once

#include "main/frame/preferences.h"

#include <QDialog>

#include <cstdint>
#include <string>

class PrefsHost;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class RadioGroup;

// The preferences dialog: chart and alarm colours, the live chart's time span, the scale and
// communication modes, the alarm line and three display options of "Preferencias.ini". OK stores
// them in the main window, the INI file and the settings store and applies them to the open charts.
class TFormPrefs : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrefs(PrefsHost& host, QWidget* parent = nullptr);

    QLabel* LGrafico;
    QLabel* lbCorFundo;
    QFrame* ShapeColor;
    QLabel* lbCorGrid;
    QFrame* ShapeColorGrid;
    QLabel* Label1;
    QSpinBox* SpinHora;
    QSpinBox* SpinMin;
    QSpinBox* SpinSegundo;
    RadioGroup* rgEscala;
    QLabel* LAlarm;
    QLabel* lbCorAlarme;
    QFrame* ShapeAlarm;
    QCheckBox* CheckAlarmDot;
    QLabel* LAlarmWidth;
    QSpinBox* csAlarmWidth;
    QCheckBox* CheckBox3;
    RadioGroup* rgComm;
    QGroupBox* GroupBox3;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    // The Preferences command: the controls from the main window's members.
    void Fill(const Preferences& prefs);

    // A swatch's colour (Windows colour value) and setting it.
    static std::uint32_t SwatchColour(const QFrame* swatch);
    static void SetSwatchColour(QFrame* swatch, std::uint32_t colour);

    void FormCreate();
    void SwatchMouseDown(QFrame* swatch);
    void csAlarmWidthChange();
    void ButtonOKClick();
    void ButtonCancelClick() { reject(); }
    void ButtonHelpClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Language();
    void ApplyCommunicationMode();

    PrefsHost& host_;
};
