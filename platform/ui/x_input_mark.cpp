#include "platform/ui/x_input_mark.h"

#include "platform/ui/window_manager_close.h"
#include "platform/ui/xcb_atom.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

constexpr xcb_keysym_t EscapeKeysym = 0xff1b;

// A mark the server took always comes back; should it not, Esc and the close box act again, and what
// waits for the input given before it runs, after this long rather than never.
constexpr int MarkLostMs = 10000;

// A timer due at once that runs this much later found the thread busy meanwhile.
constexpr qint64 BusyGapMs = 100;

// The key codes that the keyboard's present mapping turns into Esc.
std::vector<xcb_keycode_t> EscapeKeycodes(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    std::vector<xcb_keycode_t> keycodes;
    if (!reply)
        return keycodes;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKeycode = reply->keysyms_per_keycode;
    for (int k = 0; k < count; ++k)
        for (int s = 0; s < perKeycode; ++s)
            if (keysyms[k * perKeycode + s] == EscapeKeysym) {
                keycodes.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + k));
                break;
            }
    std::free(reply);
    return keycodes;
}

// The marks: properties of a window of its own that nobody sees (input only, never mapped). Drops Esc
// and the window manager's close requests while a mark it put for that is still to come; runs what
// waits for the input given before a mark of the other kind once that mark came back.
class InputMarks : public QObject, public QAbstractNativeEventFilter {
public:
    static InputMarks* Instance()
    {
        static QPointer<InputMarks> instance;
        if (!instance) {
            auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            if (!x11 || !x11->connection())
                return nullptr;
            instance = new InputMarks(x11->connection(), QCoreApplication::instance());
        }
        return instance;
    }

    bool Mark()
    {
        escapeKeycodes_ = EscapeKeycodes(connection_);
        if (!Put(dropAtom_))
            return false;
        ++pending_;
        sinceMarked_.start();
        return true;
    }

    bool MarkThen(QObject& context, std::function<void()> then)
    {
        if (!Put(handedOutAtom_))
            return false;
        QElapsedTimer sincePut;
        sincePut.start();
        handedOut_.push_back({&context, std::move(then), sincePut});
        if (!markLost_.isActive())
            markLost_.start(MarkLostMs);
        return true;
    }

    void SetJobRuns(bool jobRuns) { jobRuns_ = jobRuns; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        if (jobRuns_ && IsWindowManagerClose(eventType, message) &&
            !OfTheModalUp(static_cast<const xcb_client_message_event_t*>(message)->window))
            return true;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->window != window_)
                return false;
            if (property->atom == dropAtom_)
                pending_ = std::max(0, pending_ - 1);
            else if (property->atom == handedOutAtom_ && !handedOut_.empty())
                HandOut();
            return true;
        }
        if (pending_ == 0)
            return false;
        if (sinceMarked_.elapsed() >= MarkLostMs) {
            pending_ = 0;
            return false;
        }
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            const xcb_keycode_t key = static_cast<const xcb_key_press_event_t*>(message)->detail;
            return std::find(escapeKeycodes_.begin(), escapeKeycodes_.end(), key) != escapeKeycodes_.end();
        }
        return IsWindowManagerClose(eventType, message);
    }

private:
    // What runs once the input given before a mark has been handed out.
    struct AfterMark {
        QPointer<QObject> context;
        std::function<void()> then;
        QElapsedTimer sincePut;
    };

    // Changes the mark's property; whether the server took the change.
    bool Put(xcb_atom_t atom)
    {
        if (window_ == XCB_WINDOW_NONE || atom == XCB_ATOM_NONE)
            return false;
        const uint32_t value = ++marks_;
        const xcb_void_cookie_t changed = xcb_change_property_checked(
            connection_, XCB_PROP_MODE_REPLACE, window_, atom, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_generic_error_t* error = xcb_request_check(connection_, changed);
        const bool taken = error == nullptr;
        std::free(error);
        return taken;
    }

    // The first mark waiting came back: the input given before it is being handed out now, in this
    // pass over the window system's events.
    void HandOut()
    {
        AfterMark after = std::move(handedOut_.front());
        handedOut_.pop_front();
        RunAfterThisPass(std::move(after));
    }

    // The marks that have waited MarkLostMs are taken as lost: what waits for them runs all the same,
    // after one more pass over the events, so that input that waited while the program was busy is
    // out first. A lost mark that comes back after all is taken for the next one waiting.
    void HandOutLost()
    {
        while (!handedOut_.empty() && handedOut_.front().sincePut.elapsed() >= MarkLostMs)
            HandOut();
        if (!handedOut_.empty())
            markLost_.start(static_cast<int>(std::max<qint64>(0, MarkLostMs - handedOut_.front().sincePut.elapsed())));
    }

    // A timer started now runs after the pass over the events under way. Should the thread be busy
    // before it runs (what another mark let run first, a job), input may have come meanwhile: a new
    // mark is put, and `then` waits for that input to be handed out too.
    void RunAfterThisPass(AfterMark after)
    {
        if (!after.context)
            return;
        auto* timer = new QTimer(after.context);
        timer->setSingleShot(true);
        QElapsedTimer sinceBack;
        sinceBack.start();
        QObject::connect(timer, &QTimer::timeout, timer,
                         [this, timer, sinceBack, ranBefore = thensRun_, after = std::move(after)]() mutable {
                             timer->deleteLater();
                             const bool busySinceBack = thensRun_ != ranBefore || sinceBack.elapsed() >= BusyGapMs;
                             if (busySinceBack && after.context && MarkThen(*after.context, after.then))
                                 return;
                             ++thensRun_;
                             after.then();
                         });
        timer->start(0);
    }

    // The modal window up now, or a window of its own that it does not block (the job's progress
    // shown over the dialog whose job it is).
    static bool OfTheModalUp(xcb_window_t window)
    {
        const QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return false;
        for (const QWidget* w = QWidget::find(window); w; w = w->parentWidget())
            if (w == modal->window())
                return true;
        return false;
    }

    InputMarks(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        dropAtom_ = XcbAtom(connection, "_INPUT_GIVEN_MARK", false);
        handedOutAtom_ = XcbAtom(connection, "_INPUT_HANDED_OUT_MARK", false);
        if (!screen || dropAtom_ == XCB_ATOM_NONE)
            return;
        window_ = xcb_generate_id(connection);
        const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
        const xcb_void_cookie_t created = xcb_create_window_checked(
            connection, XCB_COPY_FROM_PARENT, window_, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_generic_error_t* error = xcb_request_check(connection, created);
        if (error)
            window_ = XCB_WINDOW_NONE;
        std::free(error);
        QCoreApplication::instance()->installNativeEventFilter(this);
        markLost_.setSingleShot(true);
        connect(&markLost_, &QTimer::timeout, this, [this] { HandOutLost(); });
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t dropAtom_ = XCB_ATOM_NONE;       // marks before which Esc and the close box are dropped
    xcb_atom_t handedOutAtom_ = XCB_ATOM_NONE;  // marks after which something runs
    std::vector<xcb_keycode_t> escapeKeycodes_;
    uint32_t marks_ = 0;
    int pending_ = 0;
    std::deque<AfterMark> handedOut_;  // in the order of their marks
    quint64 thensRun_ = 0;             // what the marks let run so far
    QTimer markLost_;                  // due when the first mark waiting has waited MarkLostMs
    bool jobRuns_ = false;
    QElapsedTimer sinceMarked_;
};

}  // namespace

bool DropExitsGivenBeforeMark()
{
    InputMarks* marks = InputMarks::Instance();
    return marks && marks->Mark();
}

void DropClosesBesideTheModalWhile(bool jobRuns)
{
    if (InputMarks* marks = InputMarks::Instance())
        marks->SetJobRuns(jobRuns);
}

bool AfterInputGivenSoFar(QObject& context, std::function<void()> then)
{
    InputMarks* marks = InputMarks::Instance();
    return marks && marks->MarkThen(context, std::move(then));
}
