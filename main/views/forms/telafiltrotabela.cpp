/*
 * Dialog that lets a table window pick its first and last acquisition. The constructor lays out a
 * date picker and a time picker for each end, with a single OK button. Choose presets the pickers
 * through SetRange and Show, then runs the dialog modally. On OK, Button1Click reads each date and
 * time pair back through Chosen into first_ and last_ before accepting. Choose answers that pair
 * only when exec reports Accepted.
 */
#include "main/views/forms/telafiltrotabela.h"

#include "main/frame/language.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/user_job.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// Splits `t` into calendar parts for the two pickers. A value DelphiTime cannot decode shows the
// fallback date 30/12/1899. Any fraction below a second is lost because QTime is built from whole
// seconds.
void Show(TDateTime t, QDateEdit* date, QTimeEdit* time) {
    const auto p = DelphiTime::Decode(t).value_or(DelphiTime::DateTimeParts{1899, 12, 30});
    date->setDate(QDate(p.Year, p.Month, p.Day));
    time->setTime(QTime(p.Hour, p.Minute, p.Second));
}

// Joins the date picker's day and the time picker's time of day into one TDateTime. If the parts
// cannot be encoded, the result is 0.
TDateTime Chosen(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    // Whole seconds, encoded as a sample time cut to the second is.
    return DelphiTime::EncodeDateTime({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0}).value_or(0);
}

}  // namespace

TFormFiltro::TFormFiltro(QWidget* parent)
    : QDialog(parent), Label1(new QLabel(this)), Label2(new QLabel(this)), TempoInicial(new QDateEdit(this)),
      TempoFinal(new QDateEdit(this)), DateTimePicker1(new QTimeEdit(this)), DateTimePicker2(new QTimeEdit(this)),
      Button1(new QPushButton("OK", this)) {
    // The object names repeat the member names, so the widgets can be found by name.
    setObjectName("FormFiltro");
    // The translation gives this dialog fixed English texts, not lines of the file.
    setWindowTitle(g_LanguageLoaded ? "Select the acquisition interval"
                                    : QString::fromUtf8("Escolha o Intervalo de Aquisições..."));
    Label1->setObjectName("Label1");
    Label1->setText(g_LanguageLoaded ? "First acquisition" : QString::fromUtf8("Aquisição Inicial: "));
    Label2->setObjectName("Label2");
    Label2->setText(g_LanguageLoaded ? "Last acquisition" : QString::fromUtf8("Aquisição Final: "));
    TempoInicial->setObjectName("TempoInicial");
    TempoFinal->setObjectName("TempoFinal");
    // Both date pickers show day/month/year and open a calendar, so a date can be picked instead
    // of typed.
    for (QDateEdit* date : {TempoInicial, TempoFinal}) {
        date->setDisplayFormat("dd/MM/yyyy");
        date->setCalendarPopup(true);
    }
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker2->setObjectName("DateTimePicker2");
    for (QTimeEdit* time : {DateTimePicker1, DateTimePicker2})
        time->setDisplayFormat("HH:mm:ss");
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &TFormFiltro::Button1Click);
    ExitOnlyByButtons(*this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(TempoInicial, 0, 1);
    grid->addWidget(DateTimePicker1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(TempoFinal, 1, 1);
    grid->addWidget(DateTimePicker2, 1, 2);
    // Row 2 holds only OK, spread over all three columns and centred beneath the two picker rows.
    grid->addWidget(Button1, 2, 0, 1, 3, Qt::AlignHCenter);
}

void TFormFiltro::SetRange(TDateTime first, TDateTime last) {
    Show(first, TempoInicial, DateTimePicker1);
    Show(last, TempoFinal, DateTimePicker2);
}

// The pair is stored before accept(), so by the time exec returns in Choose, first_ and last_
// already hold what was picked.
void TFormFiltro::Button1Click() {
    first_ = Chosen(TempoInicial, DateTimePicker1);
    last_ = Chosen(TempoFinal, DateTimePicker2);
    accept();
}

// Any result other than Accepted gives nullopt. In that case first_ and last_ keep the values from
// an earlier OK.
std::optional<std::pair<TDateTime, TDateTime>> TFormFiltro::Choose(TDateTime first, TDateTime last) {
    SetRange(first, last);
    UserJob::DialogOpens();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(first_, last_);
}
