#pragma once

#include <QColor>
#include <QFrame>

class QCheckBox;
class QLabel;

// One channel's panel beside the chart: tag (top left), unit (top right), the value under the mouse
// and the show/hide check box. Lower panels take smaller tag and unit fonts, and drop the tag and
// unit and take a smaller value font when still too low.
class ChannelPanel : public QFrame {
    Q_OBJECT
public:
    ChannelPanel(int number, QWidget* parent = nullptr);

    QLabel* LabelTag;
    QLabel* LabelEngUnit;
    QLabel* LabelValue;
    QCheckBox* CheckEn;

    // The colour of the value (its series' colour). A palette colour: far cheaper to set on many
    // panels than a style sheet.
    void SetValueColour(const QColor& colour);
    QColor ValueColour() const;

    // Lays the labels out for the panel's height (only once the window is initialised).
    void ArrangePanel();
    void SetArranging(bool on) { arranging_ = on; }

signals:
    void DoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool arranging_ = false;
    int tagPoints_ = 0;  // the designed size of the tag and unit fonts
};
