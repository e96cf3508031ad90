#pragma once

#include <QFrame>

class QLabel;

// The panel of one pen beside a live chart: tag (top left), unit (top right), the latest value (bold,
// right-aligned) and the alarm label (" Lo " or " Hi ", white on red). Laid out for its height once
// the window is ready.
class LiveValuePanel : public QFrame {
    Q_OBJECT
public:
    LiveValuePanel(int number, QWidget* parent = nullptr);

    QLabel* LabelTag;
    QLabel* LabelEngUnit;
    QLabel* LabelValue;
    QLabel* LabelAlr;

    // LayoutPanel: the labels placed for the panel's client height.
    void Arrange();
    void SetArranging(bool on) { arranging_ = on; }

signals:
    void Clicked();
    void DoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool arranging_ = false;
};
