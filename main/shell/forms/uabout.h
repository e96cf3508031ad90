#pragma once

#include <QDialog>

class QLabel;

// The about window: the program's icon and name, its version and a picture. A click anywhere in it
// closes it.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;

    static QString GetVersionText();

    QLabel* Image1;
    QLabel* Label4;
    QLabel* LblVersion;
    QLabel* Image2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The shared instance, created at program start.
extern TFormAbout* FormAbout;
