#pragma once

#include "configurator/acquisition_math.h"
#include "platform/language_list.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace vironde {

// The programmed-acquisitions dialog: how many acquisitions each channel will make under the
// programme the "Aquisições" tab shows, and their total.
class TFormProgLog : public QDialog {
    Q_OBJECT
public:
    // lines: the translation file, when one was loaded.
    explicit TFormProgLog(const LanguageList* lines, QWidget* parent = nullptr);

    // Fills the value labels (the dialog's show step); a number field that is no number throws
    // before any label changes.
    void FillCounts(LoggerConfig& config, const ProgrammeChoice& choice);

    std::array<QLabel*, 8> LblTitProgCh{};
    std::array<QLabel*, 8> LblProgCh{};
    QLabel* LblTitProgTot;
    QLabel* LblProgTot;
    QPushButton* ButtonClose;
};

}  // namespace vironde
