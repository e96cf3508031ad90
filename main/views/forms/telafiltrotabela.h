#pragma once

#include "main/views/table_fill.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

// "Escolha o Intervalo de Aquisições...": the first and last acquisition a table window puts into
// its sheet, in whole seconds: the date from the date pickers, the time of day from the time
// pickers. Created once and reused. OK is the only way out: its frame has no close box and Esc does
// nothing, so the table always gets the pair it asked for.
class TFormFiltro : public QDialog, public DateFilter {
    Q_OBJECT
public:
    explicit TFormFiltro(QWidget* parent = nullptr);

    // Presets the pickers with the first and last acquisition.
    void SetRange(TDateTime first, TDateTime last);
    // OK: takes the chosen pair and closes the dialog.
    void Button1Click();
    TDateTime First() const { return first_; }
    TDateTime Last() const { return last_; }

    // DateFilter: presets, shows the dialog modally and answers the chosen pair on OK.
    std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) override;

    QLabel* Label1;
    QLabel* Label2;
    QDateEdit* TempoInicial;
    QDateEdit* TempoFinal;
    QTimeEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QPushButton* Button1;

private:
    TDateTime first_ = 0;
    TDateTime last_ = 0;
};
