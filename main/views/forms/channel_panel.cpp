/*
 * Builds one channel's panel and places its four children by hand, without a layout. The
 * constructor names every widget after the channel number, makes the value bold at 12 points, and
 * records the tag font's resolved point size in tagPoints_, the size ArrangePanel starts shrinking
 * from. ArrangePanel runs from resizeEvent only after SetArranging(true), so a panel stays
 * unarranged until its window turns arranging on. The value colour is kept in the value label's
 * palette.
 */
#include "main/views/forms/channel_panel.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

namespace {
constexpr int kValueLargePoints = 12;
// The value's size in a panel lower than one 12-point line; ArrangePanel switches only between
// this size and kValueLargePoints.
constexpr int kValueSmallPoints = 8;
constexpr int kMargin = 2;
// The floor of the tag and unit font search: below this size the labels hide instead of shrinking
// further.
constexpr int kLabelSmallestPoints = 7;
}  // namespace

ChannelPanel::ChannelPanel(int number, QWidget* parent)
    : QFrame(parent), LabelTag(new QLabel(this)), LabelEngUnit(new QLabel(this)), LabelValue(new QLabel("----", this)),
      CheckEn(new QCheckBox(this)) {
    // Names carry the channel number, e.g. number 3 gives PanelCh3 and LabelValueCh3, so a
    // window's sixteen panels have distinct names.
    setObjectName(QString("PanelCh%1").arg(number));
    setFrameShape(QFrame::StyledPanel);
    LabelTag->setObjectName(QString("LabelTagCh%1").arg(number));
    LabelEngUnit->setObjectName(QString("LabelEngUnitCh%1").arg(number));
    LabelValue->setObjectName(QString("LabelValueCh%1").arg(number));
    CheckEn->setObjectName(QString("CheckEnCh%1").arg(number));
    LabelEngUnit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont valueFont = LabelValue->font();
    valueFont.setBold(true);
    valueFont.setPointSize(kValueLargePoints);
    LabelValue->setFont(valueFont);
    setMinimumHeight(12);
    // QFontInfo gives the point size actually resolved for the label's font, which becomes the
    // first size the shrink loop in ArrangePanel tries.
    tagPoints_ = QFontInfo(LabelTag->font()).pointSize();
}

void ChannelPanel::SetValueColour(const QColor& colour) {
    QPalette palette = LabelValue->palette();
    // WindowText is the role a QLabel draws its text with, and ValueColour reads the same role
    // back.
    palette.setColor(QPalette::WindowText, colour);
    LabelValue->setPalette(palette);
}

QColor ChannelPanel::ValueColour() const { return LabelValue->palette().color(QPalette::WindowText); }

void ChannelPanel::ArrangePanel() {
    const int height = contentsRect().height();
    const int width = contentsRect().width();

    // The value: 8 points in a panel lower than a 12-point line, 12 points again once it is higher.
    QFont large = LabelValue->font();
    large.setPointSize(kValueLargePoints);
    // A 12-point line's height is the threshold, whatever size the value has now.
    const int largeHeight = QFontMetrics(large).height();
    QFont font = LabelValue->font();
    // A height equal to the threshold keeps the current size, so a panel exactly one large line
    // high does not flip between 8 and 12 points on each arrange.
    if (height < largeHeight)
        font.setPointSize(kValueSmallPoints);
    else if (font.pointSize() == kValueSmallPoints && height > largeHeight)
        font.setPointSize(kValueLargePoints);
    LabelValue->setFont(font);
    // Measured after the font change, so the hint matches the size just chosen.
    const int valueHeight = LabelValue->sizeHint().height();

    // The tag and unit show when a line of them fits above the value. Their font is the designed
    // one when it fits, else the largest smaller one that does, down to the smallest readable size:
    // the sixteen panels of a window at its designed size keep their tags whatever the desktop's
    // font.
    QFont labels = LabelTag->font();
    int labelHeight = 0;
    // Example: with tagPoints_ 9 the loop tries 9, 8 and 7 and stops at the first size whose line
    // plus valueHeight fits. If none fits, labelHeight keeps the 7-point height and tagShown below
    // is false.
    for (int points = tagPoints_; points >= kLabelSmallestPoints; --points) {
        labels.setPointSize(points);
        labelHeight = QFontMetrics(labels).height();
        if (height >= labelHeight + valueHeight)
            break;
    }
    const bool tagShown = height >= labelHeight + valueHeight;
    if (!tagShown)
        labels.setPointSize(tagPoints_);
    LabelTag->setFont(labels);
    LabelEngUnit->setFont(labels);
    LabelTag->setVisible(tagShown);
    LabelEngUnit->setVisible(tagShown);

    // The unit's hint, taken after its font is set, gives the height of the tag and unit line.
    const int unitHeight = LabelEngUnit->sizeHint().height();
    const int checkWidth = CheckEn->sizeHint().width();
    // The tag takes the left half and the unit takes the right half minus the margin. With width
    // 105, the tag is 52 pixels wide from x 2 and the unit is 51 pixels wide from x 52.
    LabelTag->setGeometry(kMargin, kMargin, width / 2, unitHeight);
    LabelEngUnit->setGeometry(width / 2, kMargin, width - width / 2 - kMargin, unitHeight);
    int valueTop = (height - valueHeight) / 2;
    if (font.pointSize() != kValueSmallPoints && tagShown)
        valueTop = std::min((height - unitHeight) / 2 + kMargin, height - valueHeight);
    // The value starts right of the check box at the left margin. The box takes the same valueTop
    // and is centred on the value's line.
    LabelValue->setGeometry(checkWidth + kMargin, valueTop, width - checkWidth - 2 * kMargin, valueHeight);
    CheckEn->setGeometry(kMargin, valueTop + (valueHeight - CheckEn->sizeHint().height()) / 2, checkWidth,
                         CheckEn->sizeHint().height());
}

void ChannelPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Until SetArranging(true), a resize only reaches QFrame.
    if (arranging_)
        ArrangePanel();
}

void ChannelPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    QFrame::mouseDoubleClickEvent(event);
    // Emitted after the base class has handled the double click.
    emit DoubleClicked();
}
