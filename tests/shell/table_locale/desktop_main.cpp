// The desktop of this program has the locale DESKTOP_LOCALE, set before Qt starts.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("LC_ALL", DESKTOP_LOCALE);
    qputenv("LANG", DESKTOP_LOCALE);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
