/*
 * Points XDG_CONFIG_HOME, XDG_DATA_HOME and HOME into the temporary folder while the object lives,
 * and gives each one back on destruction.
 */
#include "temp_home.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdlib>

namespace {
// qgetenv returns empty for an unset variable and for an empty one alike, so the had flag decides
// whether to unset it again.
void restore(const char* name, bool had, const QByteArray& value) {
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}
}  // namespace

TempHome::TempHome()
    : oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldData_(qgetenv("XDG_DATA_HOME")), oldHome_(qgetenv("HOME")),
      hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      hadData_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), hadHome_(qEnvironmentVariableIsSet("HOME")) {
    QDir().mkpath(configDir());
    QDir().mkpath(dataDir());
    qputenv("XDG_CONFIG_HOME", configDir().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataDir().toLocal8Bit());
    qputenv("HOME", path().toLocal8Bit());
}

TempHome::~TempHome() {
    restore("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
    restore("XDG_DATA_HOME", hadData_, oldData_);
    restore("HOME", hadHome_, oldHome_);
}
