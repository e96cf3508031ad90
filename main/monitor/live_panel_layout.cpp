/*
 * Picks the value font and the vertical placement of the value and alarm label from the measured
 * heights.
 */
#include "main/monitor/live_panel_layout.h"

ValuePanelLayout LayoutValuePanel(const ValuePanelMetrics& m) {
    ValuePanelLayout layout;
    layout.TagShown = m.ClientHeight >= m.UnitHeight + m.ValueHeight;
    layout.ValuePoints = m.ValuePoints;
    // A panel exactly one 12-point line high keeps the current font.
    if (m.ClientHeight < m.Value12Height)
        layout.ValuePoints = 8;
    else if (m.ClientHeight > m.Value12Height)
        layout.ValuePoints = 12;
    const int valueHeight = layout.ValuePoints == 8 ? m.Value8Height : m.Value12Height;
    // Only a 12-point value with the tag shown is offset from the unit's top; otherwise value and
    // alarm are each centred in the panel.
    if (layout.ValuePoints == 12 && layout.TagShown) {
        layout.ValueTop = m.UnitTop + (m.ClientHeight - m.UnitHeight) / 2;
        layout.AlarmTop = layout.ValueTop + (valueHeight - m.AlarmHeight) / 2;
    } else {
        layout.ValueTop = (m.ClientHeight - valueHeight) / 2;
        layout.AlarmTop = (m.ClientHeight - m.AlarmHeight) / 2;
    }
    return layout;
}
