#pragma once

#include <QPointer>
#include <QValidator>

class QLineEdit;

// A rule of an edit's validator that keeps the rule the edit had before: an edit holds one
// validator, and a field may be limited in length and kept to a code page at once, set up in either
// order. The new rule is asked first; what it lets through is then asked of the earlier one.
class ChainedValidator : public QValidator {
public:
    // Belongs to the edit and keeps the validator the edit has now; the caller then makes it the
    // edit's validator.
    explicit ChainedValidator(QLineEdit* edit);

    State validate(QString& input, int& pos) const final;

protected:
    virtual State ValidateOwn(QString& input, int& pos) const = 0;

private:
    QPointer<const QValidator> earlier_;
};
