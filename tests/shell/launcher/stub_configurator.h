#pragma once

// A stand-in for the configurator the launcher starts, and the report it leaves.

#include "eventually.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A script at `path` that writes its arguments ("args=<count>", then each) and its working folder to
// `report`, the file appearing whole once written.
inline QString WriteStubProgram(const QString& path, const QString& report) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(("#!/bin/sh\nprintf 'args=%s\\n' \"$#\" \"$@\" > '" + report + ".part'\npwd >> '" + report +
                ".part'\nmv '" + report + ".part' '" + report + "'\n")
                   .toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The file's text once it is there; empty when it does not come.
inline QString WaitForFile(const QString& path) {
    Eventually([&] { return QFile::exists(path); });
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
