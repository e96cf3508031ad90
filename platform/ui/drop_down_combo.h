#pragma once

#include <QComboBox>

#include <functional>

// A drop-down list with the VCL's OnDropDown: a handler that runs each time the list is about to
// drop down, before it shows its items (to fill them afresh).
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void SetDropDownHandler(std::function<void()> handler) { onDropDown_ = std::move(handler); }
    void showPopup() override;

private:
    std::function<void()> onDropDown_;
};
