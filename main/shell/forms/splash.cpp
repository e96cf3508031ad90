/*
 * Builds a fixed-size, non-modal start dialog centred on the primary screen, shows a stock icon in
 * it and applies its translated title. It then starts a single-shot three-second timer whose
 * timeout hides the dialog.
 */
#include "main/shell/forms/splash.h"

#include "main/shell/caption_lines.h"
#include "main/shell/forms/translation_ui.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TSplashForm::TSplashForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Image1(new QLabel(this)),
      TimerSplash(new QTimer(this)) {
    setObjectName("SplashForm");
    setWindowTitle(QString::fromUtf8("Iniciando o Plotmira.   Aguarde........."));
    // It is non-modal so that start-up goes on while the dialog shows.
    setModal(false);
    setFixedSize(500, 400);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    // The program has no picture of its own: the start picture is the platform's computer icon.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(128, 128));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Translation entry 180 replaces the title when the translation file has it.
    static const std::vector<CaptionLine> lines = {{"SplashForm", TextRole::Caption, 180}};
    ApplyCaptionLines(this, lines);

    TimerSplash->setObjectName("TimerSplash");
    TimerSplash->setInterval(3000);
    TimerSplash->setSingleShot(true);
    connect(TimerSplash, &QTimer::timeout, this, &TSplashForm::TimerSplashTimer);
    TimerSplash->start();
}

// This only hides the dialog; the object is not deleted here.
void TSplashForm::TimerSplashTimer() { hide(); }
