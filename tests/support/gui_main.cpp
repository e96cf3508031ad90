// Entry point of the gui test programs: one QApplication (offscreen unless told otherwise) for all
// the tests of the program. A program built with DESKTOP_LOCALE runs on a desktop of that locale,
// set before Qt starts.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifdef DESKTOP_LOCALE
    qputenv("LC_ALL", DESKTOP_LOCALE);
    qputenv("LANG", DESKTOP_LOCALE);
#endif
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
