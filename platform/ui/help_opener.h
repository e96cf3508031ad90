#pragma once

#include "platform/app_paths.h"

#include <QString>
#include <QUrl>

#include <functional>

// Opens the help of a window. The help file (Plotmir.chm) is found through AppPaths and handed to
// the desktop's handler for its type; when the topic's page is installed as a file of its own below
// a folder named after the help file ("Plotmir/html/pltm1oab.htm"), that page is opened instead, since
// a viewer cannot be told a topic inside the compiled file. With no help installed, a message says so.
class HelpOpener {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // opener: how a file is handed to the desktop; QDesktopServices::openUrl by default.
    explicit HelpOpener(AppProgram program = AppProgram::Plotmira, UrlOpener opener = {});

    // topic: "Plotmir.chm::html/pltm1oab.htm", or a file name alone ("Plotmir.chm"). Returns whether
    // something was opened.
    bool Open(const QString& topic) const;

private:
    AppProgram program_;
    UrlOpener opener_;
};
