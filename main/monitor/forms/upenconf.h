#pragma once

#include "main/device/estruturas.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class ColourShape;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the pen settings dialog shows of one pen, and what its OK stores.
struct PenDialogValues {
    bool Enabled = false;
    bool AlarmLow = false;
    bool AlarmHigh = false;
    bool Acknowledge = false;
    float Low = 0.0f;
    float High = 0.0f;
    std::uint32_t Color = 0;
    bool Dotted = false;
    int Width = 1;
    bool Sound = false;
};

// "Configuração da Pena": one pen of a live chart window, created once and shown modally by the
// window (TFormGraph::ShowPenDialog). Limits are shown and read with the desktop's decimal separator.
class TFormPenConf : public QDialog {
    Q_OBJECT
public:
    explicit TFormPenConf(QWidget* parent = nullptr);

    // Opening for a pen: `configured` enables the colour and the alarm boxes (the pen has a line).
    void Load(const PenDialogValues& values, bool configured);
    // What OK stored; nothing after Cancel or a failed check.
    const std::optional<PenDialogValues>& Stored() const { return stored_; }

    // The window being edited (the VCL Tag).
    QWidget* Tag = nullptr;

    // Handlers, public so tests drive them as the events do.
    void ButtonOKClick();
    void ButtonCancelClick();
    void CheckAlrLoClick();
    void CheckAlrHiClick();
    void EditPenWidthChange();
    void Language();

    QCheckBox* CheckPenEnable;
    ColourShape* ShapeColorPen;
    QLabel* LabelColor;
    QCheckBox* CheckPenDot;
    QLabel* LabelPenWidth;
    QSpinBox* EditPenWidth;
    QCheckBox* CheckSound;
    QCheckBox* CheckAlrLo;
    QLineEdit* EditAlrLo;
    QCheckBox* CheckAlrHi;
    QLineEdit* EditAlrHi;
    QCheckBox* ckRecognizeAlarm;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    std::array<std::string, 5> Messages;

private:
    // The click handler of one alarm box, `other` being the other one.
    void AlarmBoxClick(QCheckBox* box, QLineEdit* edit, QCheckBox* other);

    std::optional<PenDialogValues> stored_;
};
