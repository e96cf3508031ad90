#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Título do Gráfico": asks for the title of a merged or joined chart. Created once and reused, so
// the edit offers the previous title. It has no Cancel button: OK is its only button, Esc does
// nothing, and closing it by its frame cancels.
class TFormTit : public QDialog {
    Q_OBJECT
public:
    explicit TFormTit(QWidget* parent = nullptr);

    QLabel* LabelTit;
    QLineEdit* EditTit;
    QPushButton* ButtonOK;

protected:
    void showEvent(QShowEvent* event) override;
};
