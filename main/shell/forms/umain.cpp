#include "main/shell/forms/umain.h"

#include <QMdiArea>
#include <QStatusBar>

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setCentralWidget(mdi_);
    statusBar();
    resize(1024, 700);
}
