#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The start window: a picture, hidden by its own timer three seconds after it was created.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    QLabel* Image1;
    QTimer* TimerSplash;

private:
    void TimerSplashTimer();
};
