/*
 * Presents the main window's MDI children to the merge and join commands as CombineChild views,
 * opens the windows those commands request, and asks for titles through the title dialog. Views
 * are cached per widget address and rebuilt when the cached view no longer tracks that widget. A
 * view replaced this way is deleted, so callers use the views they get at once rather than keeping
 * them.
 */
#include "main/shell/forms/merge_join_windows.h"

#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/utit.h"
#include "platform/cp1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

// One MDI child: its kind and name, and for a chart window of stored data its series and recording.
class MergeJoinWindows::View : public CombineChild {
public:
    explicit View(QWidget* widget) : widget_(widget) {}

    // False once the widget is destroyed, because the QPointer then reads null.
    bool Shows(const QWidget* widget) const { return widget_ && widget_ == widget; }

    ChildKind Kind() const override {
        const auto* child = dynamic_cast<const MdiChild*>(widget_.data());
        // A widget that is not an MdiChild, or one that is gone, counts as Other.
        return child ? child->Kind() : ChildKind::Other;
    }
    std::string Name() const override { return widget_ ? widget_->objectName().toStdString() : std::string(); }
    bool SeriesShown(int series) const override {
        const FileChartWindow* window = Chart();
        // A series outside the window's SeriesCount reads as not shown and is never passed to the
        // window.
        return window && series >= 0 && series < window->Policy().SeriesCount && window->SeriesShown(series);
    }
    CDevice* Recording() const override {
        const FileChartWindow* window = Chart();
        return window ? window->Recording() : nullptr;
    }
    void FormActivate() override {
        if (auto* child = dynamic_cast<MdiChild*>(widget_.data()))
            child->FormActivate();
    }

private:
    const FileChartWindow* Chart() const { return dynamic_cast<const FileChartWindow*>(widget_.data()); }

    QPointer<QWidget> widget_;
};

MergeJoinWindows::MergeJoinWindows(TFormMain& main)
    : main_(main), formTit_(std::make_unique<TFormTit>(&main)),
      commands_(*this, *this, main.Messages, main.JoinCounter, main.MergeCounter) {}

MergeJoinWindows::~MergeJoinWindows() = default;

int MergeJoinWindows::FileWindowCount() const { return main_.FileWindowCount; }

CombineChild* MergeJoinWindows::ViewOf(QWidget* widget) const {
    if (!widget)
        return nullptr;
    // operator[] makes an empty slot for a new address. The slot's view is replaced when its
    // widget died and the address now belongs to a new widget.
    std::unique_ptr<View>& view = views_[widget];
    if (!view || !view->Shows(widget))
        view = std::make_unique<View>(widget);
    return view.get();
}

std::vector<CombineChild*> MergeJoinWindows::Children() const {
    std::vector<CombineChild*> children;
    for (QMdiSubWindow* frame : main_.ChildrenInIndexOrder())
        children.push_back(ViewOf(frame->widget()));
    return children;
}

CombineChild* MergeJoinWindows::ActiveChild() const { return ViewOf(main_.ActiveChildWidget()); }

void MergeJoinWindows::OpenFileWindow(int pens, const INCORP_GRAPH& request) {
    // No path and no download source are passed, so the main window opens the combined recording
    // from the request.
    main_.OpenFileWindow({}, nullptr, pens, &request);
}

void MergeJoinWindows::ShowMessage(const std::string& text) { ShowMessageText(text); }

std::optional<std::string> MergeJoinWindows::AskTitle(const std::string& prompt) {
    formTit_->LabelTit->setText(Cp1252::ToQString(prompt));
    // Cancel or closing the dialog gives no title.
    if (formTit_->exec() != QDialog::Accepted)
        return std::nullopt;
    // The edit's text comes back as cp1252.
    return Cp1252::FromQString(formTit_->EditTit->text());
}
