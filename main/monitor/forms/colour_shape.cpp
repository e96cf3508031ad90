/*
 * A framed, fixed-size swatch that shows a Windows colour value as its background. When it is
 * pressed while enabled, it asks the Ui service for a new colour and keeps the old one if none
 * comes back.
 */
#include "main/monitor/forms/colour_shape.h"

#include "platform/ui.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/win_colour.h"

#include <QMouseEvent>

ColourShape::ColourShape(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(41, 21);
    setAutoFillBackground(true);
    SetColour(0);
}

void ColourShape::SetColour(std::uint32_t colour) {
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    setPalette(palette);
}

void ColourShape::ChooseColour() {
    if (const auto chosen = Ui::Get().ChooseColour(colour_))
        SetColour(*chosen);
}

void ColourShape::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first. A disabled shape ignores the press.
    QFrame::mousePressEvent(event);
    if (isEnabled())
        guarded([this] { ChooseColour(); });
}
