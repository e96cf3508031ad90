#pragma once

#include <QFrame>

#include <cstdint>

// A coloured square of a dialog (the VCL TShape) that opens the colour dialog when pressed; a
// chosen colour becomes its colour. Colours are Windows colour values 0x00BBGGRR.
class ColourShape : public QFrame {
    Q_OBJECT
public:
    explicit ColourShape(QWidget* parent = nullptr);

    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour);
    // The colour dialog, preset with the shape's colour (through the Ui service).
    void ChooseColour();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t colour_ = 0;
};
