#pragma once

#include <QMainWindow>

class QMdiArea;

// The MDI main window of Plotmira.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_;
};
