// Entry point of the gui test programs: one QApplication (offscreen unless told otherwise) for all
// the tests of the program, with the programs' Enter keys. A program built with DESKTOP_LOCALE runs
// on a desktop of that locale, set before Qt starts. A program built with OWN_X_SERVER runs on a
// virtual X server of its own (listing its tests needs none), with the programs' own application
// object (GuardedApplication), so that the window system's events reach the windows as in the
// programs.
#include "platform/ui/enter_keys.h"
#include "platform/ui/handler_guard.h"

#ifdef OWN_X_SERVER
#include "virtual_x_server.h"

#include <cstdio>
#include <cstring>
#endif

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifdef OWN_X_SERVER
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    VirtualXServer xServer;
    if (!listing) {
        const QByteArray display = xServer.Start();
        if (display.isEmpty()) {
            std::fprintf(stderr, "no virtual X server (Xvfb) could be started\n");
            return 1;
        }
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
#ifdef DESKTOP_LOCALE
    qputenv("LC_ALL", DESKTOP_LOCALE);
    qputenv("LANG", DESKTOP_LOCALE);
#endif
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef OWN_X_SERVER
    GuardedApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    InstallEnterKeys(app);  // as the programs do
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
