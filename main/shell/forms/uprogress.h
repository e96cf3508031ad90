#pragma once

#include <QDialog>
#include <QPointer>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of long jobs: a caption, one line of text, a progress bar and Cancel, which
// sets the cancel flag that long transfers poll while the dialog shows a job that takes it
// (CancellableJob); at any other time a click on it is dropped. Modeless; jobs show it, update it
// and hide it.
// Shown while a modal dialog is up (the collect dialog runs its download), it is a window of that
// dialog while it shows: above it, and reachable, since a modal dialog blocks every window but its
// own; hidden, it goes back to its parent.
class TFormProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgress(std::atomic<bool>& cancelFlag, QWidget* parent = nullptr);
    ~TFormProgress() override;

    // Sets the bar's range and its position to the minimum; a minimum above the maximum leaves the
    // bar as it was.
    void SetRange(int minimum, int maximum);
    // Moves the bar only when the position changes.
    void SetPosition(int value);

    void setVisible(bool visible) override;

    QLabel* LabelColl;
    QProgressBar* ProgressBar;
    QPushButton* BtCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtCancelClick();
    // The modal dialog that is up, else the parent the dialog was made with.
    QWidget* Owner() const;
    void SetOwner(QWidget* owner);

    std::atomic<bool>& cancelFlag_;
    QPointer<QWidget> home_;
};

// The shared instance, created at program start.
extern TFormProgress* FormProgress;
