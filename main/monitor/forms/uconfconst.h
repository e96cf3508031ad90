#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class ColourShape;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Configuração das Constantes": colour, value, width and dotted style of a live chart window's two
// constant lines, each switched on or off. Created once and shown modally by the window
// (TFormGraph::BtnConfConstClick), which applies what it holds after OK.
class TFormConfConst : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfConst(QWidget* parent = nullptr);

    // The controls of constant 1 (index 0) and constant 2 (index 1).
    struct Constant {
        QCheckBox* Check;       // CheckConst1
        QLabel* LabelColor;     // LabelColor1
        ColourShape* Shape;     // ShapeConst1
        QLabel* LabelValue;     // LabelValue1
        QLineEdit* EditValue;   // EditValueConst1
        QCheckBox* Dotted;      // CheckBoxLinha1
        QLabel* LabelWidth;     // LabelWidth1
        QSpinBox* EditWidth;    // EditWidth1 with UpDownWidth1
        QLabel* Heading;        // LabelC1
    };
    const Constant& Const(int which) const { return constants_[static_cast<std::size_t>(which - 1)]; }

    // Handlers, public so tests drive them as the events do.
    void CheckConstClick(int which);
    void EditWidthChange(int which);
    void Language();

private:
    std::array<Constant, 2> constants_{};
};
