#include "platform/ui/user_job.h"

#include "platform/ui/dialog_exits.h"
#include "platform/ui/keyboard_after_job.h"
#include "platform/ui/x_input_mark.h"

#include <QCloseEvent>
#include <QWidget>

namespace {

int running = 0;

// Esc and the close box that reach the window a job serves do nothing while the job runs. Installed
// after the window's own filters, it sees their events first.
class ServedWindowGuard : public QObject {
public:
    explicit ServedWindowGuard(QWidget& window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (IsEscape(event))
            return true;
        if (IsCloseBox(event)) {
            event->ignore();
            return true;
        }
        return false;
    }
};

}  // namespace

UserJob::UserJob()
{
    if (running++ == 0) {
        keyboard_ = std::make_unique<KeyboardAfterJob>();
        DropClosesBesideTheModalWhile(true);
    }
}

UserJob::UserJob(QWidget& served) : UserJob() { guard_ = std::make_unique<ServedWindowGuard>(served); }

UserJob::~UserJob()
{
    guard_.reset();
    keyboard_.reset();
    if (--running == 0) {
        DropClosesBesideTheModalWhile(false);
        DropExitsGivenBeforeMark();
    }
}

bool UserJob::Running() { return running > 0; }

void UserJob::DialogOpens()
{
    if (Running())
        DropExitsGivenBeforeMark();
}
