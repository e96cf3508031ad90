#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QWidget>

// Pictures of windows for a person to look at: written only when PLOTMIRA_SHOTS names a folder.
inline QString ShotsFolder() { return QString::fromLocal8Bit(qgetenv("PLOTMIRA_SHOTS")); }

inline void SaveShotImage(const QImage& image, const QString& name) {
    if (!ShotsFolder().isEmpty())
        image.save(ShotsFolder() + "/" + name + ".png");
}

inline void SaveShot(QWidget& widget, const QString& name) {
    if (!ShotsFolder().isEmpty())
        SaveShotImage(widget.grab().toImage(), name);
}

inline void SaveShotFile(const QString& path, const QString& name) {
    if (ShotsFolder().isEmpty())
        return;
    QFile::remove(ShotsFolder() + "/" + name);
    QFile::copy(path, ShotsFolder() + "/" + name);
}
