/*
 * Runs a subclass's own rule before the edit's earlier validator; an Invalid own result skips the
 * earlier one.
 */
#include "platform/ui/chained_validator.h"

#include <QLineEdit>

#include <algorithm>

ChainedValidator::ChainedValidator(QLineEdit* edit) : QValidator(edit), earlier_(edit->validator()) {}

QValidator::State ChainedValidator::validate(QString& input, int& pos) const
{
    const State own = ValidateOwn(input, pos);
    if (own == Invalid || !earlier_)
        return own;
    // State orders Invalid, Intermediate, Acceptable, so min keeps the stricter.
    return std::min(own, earlier_->validate(input, pos));
}
