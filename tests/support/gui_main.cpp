// Entry point of the gui test programs: one QApplication (offscreen unless told otherwise) for all
// the tests of the program, with the programs' Enter keys. A program built with DESKTOP_LOCALE runs
// on a desktop of that locale, set before Qt starts.
#include "platform/ui/enter_keys.h"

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
    InstallEnterKeys(app);  // as the programs do
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
