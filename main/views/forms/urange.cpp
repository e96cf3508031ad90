/*
 * Dialog that sets the zoom range of the active chart window. It has six edit fields for the start
 * date and time, the end date and time and the low and high value limits, and each field has up
 * and down buttons that step it through Spin. ShowFor remembers the active child only while exec
 * runs. FormShow fills the fields from the clock and then from the chart's axes, and records them
 * in shown_. On OK, ButtonOKClick reads the fields against shown_ and applies the range to the
 * monitor or file chart.
 */
#include "main/views/forms/urange.h"

#include "main/frame/language.h"
#include "main/views/forms/file_chart_window.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/help_opener.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Looks up translation line `line`, using the UTF-8 Portuguese text converted to CP1252 as the
// default, and turns the result into a QString.
QString T(int line, const char* utf8) { return Cp1252::ToQString(Translated(line, Cp1252::FromUtf8(utf8))); }

// The enumerators index edits_, kEditNames and kSpinNames directly, so all three must keep this
// order.
enum Field { InitialDate, InitialTime, FinishDate, FinishTime, LowLimit, HighLimit };
const char* const kEditNames[6] = {"MaskEditInitialDate", "MaskEditInitialTime", "MaskEditFinishDate",
                                   "MaskEditFinishTime",  "MaskEditLowLimit",    "MaskEditHighLimit"};
const char* const kSpinNames[6] = {"CSpinInitialDate", "CSpinInitialTime", "CSpinFinishDate",
                                   "CSpinFinishTime",  "CSpinLowLimit",    "CSpinHighLimit"};

}  // namespace

TFormRange::TFormRange(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRange");
    setWindowTitle(T(181, "Faixa de Zoom"));
    auto* grid = new QGridLayout(this);
    // Each label sits in column 0 of the grid. Rows 0 to 5 run Acquisitions, Start, End, Values,
    // From and To.
    auto label = [&](const char* name, int line, const char* text, int row, int column) {
        auto* l = new QLabel(T(line, text), this);
        l->setObjectName(name);
        grid->addWidget(l, row, column);
    };
    label("LabelAcq", 182, "Aquisições:", 0, 0);
    label("LabelInit", 183, "Início:", 1, 0);
    label("LabelEnd", 184, "Final:", 2, 0);
    label("LabelVal", 185, "Valores:", 3, 0);
    label("LabelFrom", 187, "De:", 4, 0);
    label("LabelAte", 188, "até:", 5, 0);
    for (int f = 0; f < 6; ++f) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(kEditNames[f]);
        if (f == InitialDate || f == FinishDate)
            edit->setInputMask("99/99/9999;_");
        else if (f == InitialTime || f == FinishTime)
            edit->setInputMask("99:99:99;_");
        // The masks accept only digits in their slots, with '_' filling the empty places. The
        // limit fields have no mask.
        edits_[static_cast<std::size_t>(f)] = edit;
        auto* up = new QToolButton(this);
        up->setObjectName(QString(kSpinNames[f]) + "Up");
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(this);
        down->setObjectName(QString(kSpinNames[f]) + "Down");
        down->setArrowType(Qt::DownArrow);
        connect(up, &QToolButton::clicked, this, [this, f] { Spin(f, +1); });
        connect(down, &QToolButton::clicked, this, [this, f] { Spin(f, -1); });
        // Each field takes three columns: edit, up, down. InitialDate goes to row 1 column 1 and
        // InitialTime to row 1 column 4; FinishDate and FinishTime take row 2 in the same columns.
        // LowLimit goes to row 4 column 1 and HighLimit to row 5 column 1.
        const int row = f < 4 ? 1 + f / 2 : f;  // dates and times side by side, limits below
        const int column = f < 4 ? 1 + (f % 2) * 3 : 1;
        grid->addWidget(edit, row, column);
        grid->addWidget(up, row, column + 1);
        grid->addWidget(down, row, column + 2);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(T(104, "&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ButtonOK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(T(105, "&Cancela"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("ButtonCancel");
    QPushButton* help = buttons->addButton(T(33, "&Ajuda"), QDialogButtonBox::HelpRole);
    help->setObjectName("ButtonHelp");
    // The buttons span columns 0 to 6, the label column plus two groups of three.
    grid->addWidget(buttons, 6, 0, 1, 7);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ExitByCancel(*this, *cancel);
    connect(help, &QPushButton::clicked, this, [] { HelpOpener().Open("Plotmir.chm::html/pltm4awi.htm"); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // activeChild_ is the child that ShowFor was given; it is null outside ShowFor.
        ButtonOKClick(activeChild_);
        accept();
    });
}

ZoomRangeFields TFormRange::Fields() const {
    ZoomRangeFields fields;
    fields.InitialDate = Cp1252::FromQString(edits_[InitialDate]->text());
    fields.InitialTime = Cp1252::FromQString(edits_[InitialTime]->text());
    fields.FinishDate = Cp1252::FromQString(edits_[FinishDate]->text());
    fields.FinishTime = Cp1252::FromQString(edits_[FinishTime]->text());
    fields.LowLimit = Cp1252::FromQString(edits_[LowLimit]->text());
    fields.HighLimit = Cp1252::FromQString(edits_[HighLimit]->text());
    return fields;
}

void TFormRange::SetFields(const ZoomRangeFields& fields) {
    edits_[InitialDate]->setText(Cp1252::ToQString(fields.InitialDate));
    edits_[InitialTime]->setText(Cp1252::ToQString(fields.InitialTime));
    edits_[FinishDate]->setText(Cp1252::ToQString(fields.FinishDate));
    edits_[FinishTime]->setText(Cp1252::ToQString(fields.FinishTime));
    edits_[LowLimit]->setText(Cp1252::ToQString(fields.LowLimit));
    edits_[HighLimit]->setText(Cp1252::ToQString(fields.HighLimit));
}

void TFormRange::ShowFor(QWidget* activeChild) {
    activeChild_ = activeChild;
    // activeChild_ is set before the fields are filled and exec starts, so the OK handler can
    // reach the chart. It is cleared again once the dialog ends.
    FormShow(activeChild);
    exec();
    activeChild_ = nullptr;
}

void TFormRange::FormShow(QWidget* activeChild) {
    // The fields start from the current edit texts. FillWithoutChart then fills them from the
    // current time, and axes from a monitor chart or a file chart override that.
    ZoomRangeFields fields = Fields();
    FillWithoutChart(fields, DelphiTime::Now());
    if (auto* monitor = dynamic_cast<ZoomRangeChart*>(activeChild))
        FillFromAxes(fields, monitor->RangeAxes(), RangeChartKind::Monitor, NumberText::SystemDecimalSeparator());
    else if (auto* file = dynamic_cast<FileChartWindow*>(activeChild))
        FillFromAxes(fields, file->Axes(), RangeChartKind::File, NumberText::SystemDecimalSeparator());
    SetFields(fields);
    // shown_ keeps what the dialog displayed, for ReadRangeRequest to read the edited fields
    // against on OK.
    shown_ = fields;
}

void TFormRange::Spin(int field, int step) {
    // Dates and times step through SpinDate and SpinTime. Limits step through SpinLimit with the
    // system decimal separator.
    const std::string text = Cp1252::FromQString(edits_[static_cast<std::size_t>(field)]->text());
    std::optional<std::string> next;
    if (field == InitialDate || field == FinishDate)
        next = SpinDate(text, step);
    else if (field == InitialTime || field == FinishTime)
        next = SpinTime(text, step);
    else
        next = SpinLimit(text, step, NumberText::SystemDecimalSeparator());
    // The edit takes the focus before the check, so it is also focused when its text is rejected.
    edits_[static_cast<std::size_t>(field)]->setFocus();
    // Text that cannot be stepped stays unchanged and is reported as an error.
    if (!next) {
        Ui::Get().Error(QString(), QString("'%1' is not a valid value").arg(Cp1252::ToQString(text)));
        return;
    }
    edits_[static_cast<std::size_t>(field)]->setText(Cp1252::ToQString(*next));
}

void TFormRange::ButtonOKClick(QWidget* activeChild) {
    ZoomRangeFields fields = Fields();
    auto* monitor = dynamic_cast<ZoomRangeChart*>(activeChild);
    auto* file = dynamic_cast<FileChartWindow*>(activeChild);
    // With neither a monitor nor a file chart active, the request is read as a file chart's, then
    // the method stops after rewriting the edits.
    const RangeChartKind kind = monitor ? RangeChartKind::Monitor : RangeChartKind::File;
    const ZoomRangeRequest request = ReadRangeRequest(fields, shown_, kind, NumberText::SystemDecimalSeparator());
    SetFields(fields);
    if (!monitor && !file)
        return;
    switch (request.Result) {
    case ZoomRangeRequest::Outcome::BadDateTime:
        Ui::Get().Error(QString(), QString("'%1' is not a valid date and time").arg(Cp1252::ToQString(request.BadText)));
        return;
    case ZoomRangeRequest::Outcome::BadNumber:
        Ui::Get().Error(QString(), QString("'%1' is not a valid floating point value").arg(Cp1252::ToQString(request.BadText)));
        return;
    case ZoomRangeRequest::Outcome::LimitsOutOfOrder:
        Ui::Get().Message(Ui::Icon::None, QString(), kRangeOrderMessage);
        return;
    case ZoomRangeRequest::Outcome::Apply:
        break;
    }
    // This check runs only for a request read as Apply. An equal minimum and maximum passes.
    if (request.Axes.Bottom.Min > request.Axes.Bottom.Max) {
        Ui::Get().Error(QString(), "Axis minimum must be less than maximum");
        return;
    }
    // A monitor chart takes the axes through ApplyRange, and a file chart window takes them
    // through SetRange.
    if (monitor)
        monitor->ApplyRange(request.Axes);
    else
        file->SetRange(request.Axes);
}
