#pragma once

#include "main/views/forms/ulist.h"

// The table window of the chart windows of the oldest file generation: no date filter, no alarm
// columns, the full memo always.
class TFormListOld : public TFormList {
    Q_OBJECT
public:
    TFormListOld(TableWindowHost& host, const std::string& sourceCaption, QWidget* parent = nullptr);
};
