#pragma once

#include <QColor>

#include <cstdint>

// Colours are kept as Windows colour values, 0x00BBGGRR (255 is red); widgets take QColor.
inline QColor ToQColor(std::uint32_t windowsColour) {
    return QColor(static_cast<int>(windowsColour & 0xFF), static_cast<int>((windowsColour >> 8) & 0xFF),
                  static_cast<int>((windowsColour >> 16) & 0xFF));
}

inline std::uint32_t ToWindowsColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}
