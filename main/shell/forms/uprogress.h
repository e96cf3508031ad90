#pragma once

#include <QDialog>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of long jobs: a caption, one line of text, a progress bar and Cancel, which
// sets the cancel flag that long transfers poll. Modeless; jobs show it, update it and hide it.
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

    QLabel* LabelColl;
    QProgressBar* ProgressBar;
    QPushButton* BtCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtCancelClick();

    std::atomic<bool>& cancelFlag_;
};

// The shared instance, created at program start.
extern TFormProgress* FormProgress;
