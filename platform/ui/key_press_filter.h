#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

// The key-press handler of an edit, as the VCL's OnKeyPress: every key that types a character is
// offered to the filter as its character code (Backspace 8, Ctrl+<letter> 1..26, so Ctrl+C is 3 and
// Ctrl+V 22); a filter that sets the code to 0 swallows the key. Keys that type nothing (arrows,
// Home, End, Delete, function keys) and the dialog keys (Enter, Esc, Tab) are not offered.
class KeyPressFilter : public QObject {
public:
    using Filter = std::function<void(std::uint16_t& key)>;

    // Filters the widget's keys for its lifetime (the filter object belongs to the widget).
    static void Install(QWidget* widget, Filter filter);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressFilter(QObject* parent, Filter filter);
    Filter filter_;
};

// Keeps the digits and Backspace; every other key is swallowed.
void DigitKeyFilter(std::uint16_t& key);
