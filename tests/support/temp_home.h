#pragma once

#include <QTemporaryDir>
#include <QString>
#include <QByteArray>

// A throw-away home for one test: points XDG_CONFIG_HOME, XDG_DATA_HOME and HOME at a fresh
// temporary folder for the test's lifetime, so settings, the COM-port table and per-user data
// never touch the real user's files. Restores the previous environment when destroyed.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString configDir() const { return dir_.path() + "/config"; }
    QString dataDir() const { return dir_.path() + "/data"; }

private:
    QTemporaryDir dir_;
    QByteArray oldConfig_, oldData_, oldHome_;
    bool hadConfig_, hadData_, hadHome_;
};
