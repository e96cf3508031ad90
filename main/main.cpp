#include "main/shell/forms/umain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plotmira");
    QApplication::setApplicationVersion(PLOTMIRA_VERSION);
    TFormMain mainWindow;
    mainWindow.setWindowTitle("Plotmira");
    mainWindow.show();
    return app.exec();
}
