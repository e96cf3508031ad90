#include "main/shell/forms/uprogress.h"

#include "main/device/cancel_flag.h"
#include "main/shell/caption_lines.h"
#include "main/shell/forms/translation_ui.h"
#include "platform/ui/dialog_exits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFormProgress* FormProgress = nullptr;

TFormProgress::TFormProgress(std::atomic<bool>& cancelFlag, QWidget* parent)
    : QDialog(parent),
      LabelColl(new QLabel("LabelColl", this)), ProgressBar(new QProgressBar(this)),
      BtCancel(new QPushButton(QStringLiteral("Cancelar"), this)), cancelFlag_(cancelFlag), home_(parent) {
    setObjectName("FormProgress");
    setWindowTitle("Plotmira");
    setModal(false);
    LabelColl->setObjectName("LabelColl");
    ProgressBar->setObjectName("ProgressBar");
    BtCancel->setObjectName("BtCancel");
    // Fixed geometry as designed: the jobs make the window 67 pixels high so that Cancel shows.
    resize(416, 38);
    LabelColl->setGeometry(8, 2, 400, 16);
    ProgressBar->setGeometry(0, 20, 416, 18);
    ProgressBar->setRange(0, 100);
    BtCancel->setGeometry(0, 41, 416, 25);
    connect(BtCancel, &QPushButton::clicked, this, &TFormProgress::BtCancelClick);
    ExitAsJobProgress(*this, BtCancel);  // Esc and the close box are Cancel; the frame shows the title alone
    static const std::vector<CaptionLine> lines = {{"BtCancel", TextRole::Caption, 105}};
    ApplyCaptionLines(this, lines);
    if (!FormProgress)
        FormProgress = this;
}

TFormProgress::~TFormProgress() {
    if (FormProgress == this)
        FormProgress = nullptr;
}

void TFormProgress::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    if (showing)
        SetOwner(Owner());
    QDialog::setVisible(visible);
    // The window system keeps a window where it stood when it was made: shown again, the dialog
    // would lie under a dialog made after it.
    if (showing)
        raise();
    if (!visible)
        SetOwner(home_);
}

QWidget* TFormProgress::Owner() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this ? modal : home_.data();
}

void TFormProgress::SetOwner(QWidget* owner) {
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
}

void TFormProgress::showEvent(QShowEvent* event) {
    ProgressBar->setValue(0);
    QDialog::showEvent(event);
}

void TFormProgress::SetRange(int minimum, int maximum) {
    if (minimum > maximum)
        return;
    ProgressBar->setRange(minimum, maximum);
    ProgressBar->setValue(0);
}

void TFormProgress::SetPosition(int value) {
    if (ProgressBar->value() != value)
        ProgressBar->setValue(value);
}

// A click is the job's only while the dialog shows a job that takes Cancel. Input held while a job
// kept the UI thread arrives once it is over: a click on Cancel then lands on a hidden dialog, or
// after the job, and changes nothing.
void TFormProgress::BtCancelClick() {
    if (isVisible() && CancellableJob::Running())
        cancelFlag_.store(true);
}
