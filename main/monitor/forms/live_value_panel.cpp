/*
 * A framed panel showing one channel's tag, unit, live value and an alarm badge. Arrange measures
 * fonts and labels, lets LayoutValuePanel decide whether the tag row is shown, the value's point
 * size and the vertical positions, and then sets the children's geometry. Resizes redo this only
 * while arranging_ is set. Left presses and double clicks leave the panel as signals.
 */
#include "main/monitor/forms/live_value_panel.h"

#include "main/monitor/live_alarm.h"
#include "main/monitor/live_chart_math.h"
#include "main/monitor/live_panel_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {
// Inset in pixels between the panel's contents and each child.
constexpr int kMargin = 2;

// Height of one line of `font` at `points`. It lets Arrange size the value label for either 8 or
// 12 points, whatever size the label has now.
int LineHeight(const QFont& font, int points) {
    QFont sized = font;
    sized.setPointSize(points);
    return QFontMetrics(sized).height();
}

// The alarm label's size for the wider of its two texts, whatever it shows now: a label laid out
// while its text was empty would otherwise stay too narrow to show an alarm.
QSize AlarmSize(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const int text = std::max(metrics.horizontalAdvance(kAlarmLowText), metrics.horizontalAdvance(kAlarmHighText));
    const QMargins margins = label.contentsMargins();
    // The label's contents margins and its margin (counted on both sides) are added to the text
    // size.
    return {text + margins.left() + margins.right() + 2 * label.margin(),
            metrics.height() + margins.top() + margins.bottom() + 2 * label.margin()};
}
}  // namespace

LiveValuePanel::LiveValuePanel(int number, QWidget* parent)
    : QFrame(parent), LabelTag(new QLabel(this)), LabelEngUnit(new QLabel(this)),
      LabelValue(new QLabel(kNoValueText, this)), LabelAlr(new QLabel(kAlarmHighText, this)) {
    // Object names carry the panel's number: number 3 gives "PanelCh3", "LabelTagCh3" and so on.
    setObjectName(QString("PanelCh%1").arg(number));
    setFrameShape(QFrame::StyledPanel);
    LabelTag->setObjectName(QString("LabelTagCh%1").arg(number));
    LabelEngUnit->setObjectName(QString("LabelEngUnitCh%1").arg(number));
    LabelValue->setObjectName(QString("LabelValueCh%1").arg(number));
    LabelAlr->setObjectName(QString("LabelAlr%1").arg(number));
    LabelEngUnit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont valueFont = LabelValue->font();
    valueFont.setBold(true);
    valueFont.setPointSize(12);
    LabelValue->setFont(valueFont);
    QFont alarmFont = LabelAlr->font();
    alarmFont.setBold(true);
    LabelAlr->setFont(alarmFont);
    LabelAlr->setStyleSheet("color: white; background-color: red;");
    LabelAlr->hide();
    setMinimumHeight(12);
}

void LiveValuePanel::Arrange() {
    const QRect client = contentsRect();
    ValuePanelMetrics m;
    m.ClientHeight = client.height();
    m.UnitTop = kMargin;
    m.UnitHeight = LabelEngUnit->sizeHint().height();
    m.ValuePoints = LabelValue->font().pointSize();
    m.ValueHeight = LabelValue->sizeHint().height();
    m.Value8Height = LineHeight(LabelValue->font(), 8);
    m.Value12Height = LineHeight(LabelValue->font(), 12);
    const QSize alarm = AlarmSize(*LabelAlr);
    m.AlarmHeight = alarm.height();
    const ValuePanelLayout layout = LayoutValuePanel(m);

    LabelTag->setVisible(layout.TagShown);
    LabelEngUnit->setVisible(layout.TagShown);
    QFont font = LabelValue->font();
    font.setPointSize(layout.ValuePoints);
    LabelValue->setFont(font);
    const int width = client.width();
    // Any point size other than 8 gets the 12-point line height.
    const int valueHeight = layout.ValuePoints == 8 ? m.Value8Height : m.Value12Height;
    const int alarmWidth = alarm.width();
    // Tag and unit split the width: at width 101 the tag is 50 wide at left + 2, and the unit
    // starts at left + 50 and is 101 - 50 - 2 = 49 wide.
    LabelTag->setGeometry(client.left() + kMargin, client.top() + kMargin, width / 2, m.UnitHeight);
    LabelEngUnit->setGeometry(client.left() + width / 2, client.top() + kMargin, width - width / 2 - kMargin,
                              m.UnitHeight);
    // The value fills what the alarm leaves: at width 100 with an alarm 30 wide it starts at left
    // + 32 and is 66 wide.
    LabelValue->setGeometry(client.left() + alarmWidth + kMargin, client.top() + layout.ValueTop,
                            width - alarmWidth - 2 * kMargin, valueHeight);
    LabelAlr->setGeometry(client.left() + kMargin, client.top() + layout.AlarmTop, alarmWidth, m.AlarmHeight);
}

void LiveValuePanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (arranging_)
        Arrange();
}

void LiveValuePanel::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    // Only the left button emits Clicked, while a double click with any button emits
    // DoubleClicked.
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

void LiveValuePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    QFrame::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}
