#pragma once

// The layout of a live chart's value panel for its height: tag and unit only while there is room for
// them above the value; the value in 12 points, or 8 in a panel lower than a 12-point line.
struct ValuePanelMetrics {
    int ClientHeight = 0;
    int UnitTop = 0;
    int UnitHeight = 0;
    int ValuePoints = 12;   // the value font now
    int ValueHeight = 0;    // the value label's height in its font now
    int Value8Height = 0;   // ... in 8 points
    int Value12Height = 0;  // ... in 12 points (also the height of a 12-point line)
    int AlarmHeight = 0;
};

struct ValuePanelLayout {
    bool TagShown = false;
    int ValuePoints = 12;
    int ValueTop = 0;
    int AlarmTop = 0;
    bool operator==(const ValuePanelLayout&) const = default;
};

ValuePanelLayout LayoutValuePanel(const ValuePanelMetrics& m);
