#pragma once

#include "main/history/history_result.h"
#include "platform/ui.h"

#include <string>

// How the history layer tells the user: through the Ui service.

// Shows the message at once on the user-interface thread; from any other thread it is queued to
// the user-interface thread and the caller goes on without waiting for the box to be closed.
void ShowMessageLater(Ui::Icon icon, const QString& text);

// Shows a failed operation's message (an invalid file as a plain box, the others as errors);
// nothing for a success.
void ShowHistoryFailure(const HistoryResult& result);
