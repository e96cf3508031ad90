/*
 * Runs the two-page download dialog for the newer logger. Page one gathers memory kind, period,
 * password and erase choice, and hands them with the connection settings to a
 * CControleSupervisaoColeta that connects and downloads. Page two shows the downloaded interval
 * and its channels, can look channels up over another range, and makes .hst files from the checked
 * ones. Before closing, the dialog asks when checked channels or downloaded data are in no file,
 * keeps the downloaded data on disk when needed, and hands the files it made to opener_.
 */
#include "main/history/forms/telacoletanovovireon.h"

#include "main/history/collectfile.h"
#include "main/history/history_name.h"
#include "platform/cp1252.h"
#include "platform/delphi_time.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/user_job.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Plotmira");

// Texts in cp1252, as Cp1252::ToQString and ShowMessage expect; copied into messages_ from its
// start, and Language may replace them.
const std::array<std::string, 4> kMessages = {
    "Erro ao carregar informa\xE7\xF5"
    "es de coleta.",
    "Data Inicial maior que a Data Final.",
    "Max\xEDmo de 8 canais por hist\xF3rico.",
    "Deseja Criar um novo arquivo de hist\xF3rico?",
};
// Asked before the dialog closes with chosen channels, or downloaded data the close would keep, in
// no file; the language file has no line for them.
const char* const kLeaveUnwritten =
    "Os canais escolhidos ainda n\xE3o foram gravados em um arquivo de hist\xF3rico. Deseja sair sem grav\xE1-los?";
const char* const kLeaveDownloadUnwritten =
    "Os dados coletados ainda n\xE3o foram gravados em um arquivo de hist\xF3rico. Deseja sair sem grav\xE1-los?";
constexpr int kFirstMessageLine = 315;
constexpr int kStorableNameLine = 279;
constexpr int kFirstControllerLine = 348;
// With more checked channels than this, BitBtn4Click shows a message and makes no file.
constexpr size_t kMaxChannels = 8;

// Date pickers start at today's date, as the user most often wants a recent period.
QDateEdit* DatePicker(QWidget* parent) {
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return picker;
}

QTimeEdit* TimePicker(QWidget* parent) {
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

// The date of the date picker with the time of day of the time picker.
TDateTime CombinedTime(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    // A date or time that cannot be encoded counts as 0, so that part falls back to TDateTime's
    // day zero or midnight.
    const auto day = DelphiTime::EncodeDate(d.year(), d.month(), d.day());
    const auto clock = DelphiTime::EncodeTime(t.hour(), t.minute(), t.second(), 0);
    return DelphiTime::ComposeDateTime(day.value_or(0), clock.value_or(0));
}

void SetPickers(QDateEdit* date, QTimeEdit* time, TDateTime value) {
    // A value that cannot be decoded leaves both pickers as they were.
    const auto parts = DelphiTime::Decode(value);
    if (!parts)
        return;
    date->setDate(QDate(parts->Year, parts->Month, parts->Day));
    time->setTime(QTime(parts->Hour, parts->Minute, parts->Second));
}

// The selected item of an editable combo box, or -1 when its text is not an item.
int SelectedItem(const QComboBox* combo) {
    const int index = combo->currentIndex();
    // In an editable combo the typed text can differ from the current item, and only an exact
    // match counts. Example: typing "5" in the decimals box gives -1.
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

QHBoxLayout* ButtonRow(QPushButton* left, QPushButton* right) {
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right);
    return row;
}

QHBoxLayout* PickerRow(QLabel* label, QDateEdit* date, QTimeEdit* time) {
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(date);
    row->addWidget(time);
    return row;
}

}  // namespace

TFormTelaColetaNovoVireon::TFormTelaColetaNovoVireon(QWidget* owner, Translation translation)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      collectUi_(this) {
    setObjectName(QStringLiteral("FormTelaColetaNovoVireon"));
    setWindowTitle(QStringLiteral("Coleta"));
    pages_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    BuildPage1();
    BuildPage2();
    setFixedSize(305, 440);
    // The builtin texts go in before Language, so slots the translation lacks keep them.
    std::copy(kMessages.begin(), kMessages.end(), messages_.begin());
    messages_[kStorableName] = StorableNameQuestion();
    // The controller must exist before Language, which hands it its messages; true makes it show
    // progress through collectUi_.
    controller_ = std::make_unique<CControleSupervisaoColeta>(true, collectUi_);
    if (translation)
        Language(translation);
    ShowPage(Panel1);
}

TFormTelaColetaNovoVireon::~TFormTelaColetaNovoVireon() = default;

void TFormTelaColetaNovoVireon::BuildPage1() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* page = new QVBoxLayout(Panel1);

    GroupBox2 = new QGroupBox(QStringLiteral("Tipo de memoria "), Panel1);
    RadioFlash = new QRadioButton(QStringLiteral("Memoria Flash"), GroupBox2);
    RadioCartaoMemoria = new QRadioButton(QString::fromUtf8("Cartão de Memoria"), GroupBox2);
    RadioFlash->setChecked(true);
    // One above the other: side by side, "Cartão de Memoria" does not fit the dialog's width.
    auto* memory = new QVBoxLayout(GroupBox2);
    memory->addWidget(RadioFlash);
    memory->addWidget(RadioCartaoMemoria);
    // The period follows the kind of memory however it is chosen (a click, a key, a screen reader).
    for (QRadioButton* kind : {RadioFlash, RadioCartaoMemoria})
        connect(kind, &QRadioButton::toggled, this, [this](bool chosen) {
            // Only the button turned on calls RadioFlashClick, so a change of kind calls it once,
            // not once per button.
            if (chosen)
                RadioFlashClick();
        });

    GroupBox1 = new QGroupBox(QStringLiteral(" Senha de Acesso "), Panel1);
    EditSenha = new QLineEdit(GroupBox1);
    EditSenha->setEchoMode(QLineEdit::Password);
    KeepTypingToCp1252(EditSenha);  // it goes to the logger in cp1252
    (new QVBoxLayout(GroupBox1))->addWidget(EditSenha);

    GroupBox3 = new QGroupBox(QStringLiteral(" Periodo de download "), Panel1);
    ComboBox2 = new QComboBox(GroupBox3);
    // Editable with NoInsert: typed text never becomes an item, and SelectedItem then reports -1.
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({QStringLiteral("Coletar Tudo"), QStringLiteral("Selecionar Periodo"),
                         QStringLiteral("Ultimo dia"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Ultimos 15 dias"), QStringLiteral("Ultimos 30 dias")});
    ComboBox2->setCurrentIndex(0);
    (new QVBoxLayout(GroupBox3))->addWidget(ComboBox2);
    // Language and UpdateMemoryControls block this signal while they reset the index, so
    // ComboBox2Change then does not run.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });

    GroupBoxPeriodoColeta = new QGroupBox(QStringLiteral(" Periodo da Coleta "), Panel1);
    // Enabled only while the period is item 1 (select a period), by UpdatePeriodControls.
    GroupBoxPeriodoColeta->setEnabled(false);
    Label9 = new QLabel(QStringLiteral("Entre "), GroupBoxPeriodoColeta);
    Label10 = new QLabel(QStringLiteral("e"), GroupBoxPeriodoColeta);
    PDataInicial = DatePicker(GroupBoxPeriodoColeta);
    PTempoInicial = TimePicker(GroupBoxPeriodoColeta);
    PDataFinal = DatePicker(GroupBoxPeriodoColeta);
    PTempoFinal = TimePicker(GroupBoxPeriodoColeta);
    auto* period = new QVBoxLayout(GroupBoxPeriodoColeta);
    period->addLayout(PickerRow(Label9, PDataInicial, PTempoInicial));
    period->addLayout(PickerRow(Label10, PDataFinal, PTempoFinal));

    CheckBox1 = new QCheckBox(QString::fromUtf8("Apagar Memoria após realizar coleta"), Panel1);
    BitBtn1 = new QPushButton(QStringLiteral("Coletar"), Panel1);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox2, GroupBox1, GroupBox3, GroupBoxPeriodoColeta, CheckBox1})
        page->addWidget(w);
    page->addStretch();
    page->addLayout(ButtonRow(BitBtn1, BitBtn2));
    pages_->addWidget(Panel1);
}

void TFormTelaColetaNovoVireon::BuildPage2() {
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* page = new QVBoxLayout(Panel2);

    GroupBox4 = new QGroupBox(QString::fromUtf8(" Periodo do Histórico "), Panel2);
    Label2 = new QLabel(QStringLiteral("Entre "), GroupBox4);
    Label3 = new QLabel(QStringLiteral("e"), GroupBox4);
    DateTimePicker3 = DatePicker(GroupBox4);
    DateTimePicker4 = TimePicker(GroupBox4);
    DateTimePicker2 = DatePicker(GroupBox4);
    DateTimePicker1 = TimePicker(GroupBox4);
    BitBtn5 = new QPushButton(QStringLiteral("Mostrar Canais Disponiveis"), GroupBox4);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    Label4 = new QLabel(QString::fromUtf8("Número de casas decimais"), GroupBox4);
    ComboBox1 = new QComboBox(GroupBox4);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // One character and no inserting keep the decimals to the items 0 to 3, or -1, which Decimals
    // turns into 2.
    ComboBox1->lineEdit()->setMaxLength(1);
    ComboBox1->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    ComboBox1->setCurrentIndex(2);
    auto* range = new QVBoxLayout(GroupBox4);
    range->addLayout(PickerRow(Label2, DateTimePicker3, DateTimePicker4));
    range->addLayout(PickerRow(Label3, DateTimePicker2, DateTimePicker1));
    range->addWidget(BitBtn5);
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(Label4);
    decimals->addWidget(ComboBox1);
    range->addLayout(decimals);

    Label1 = new QLabel(QStringLiteral("Escolha os canais do arquivo de historico (Max. 8 Canais)"), Panel2);
    Label1->setWordWrap(true);
    CheckListBox1 = new QListWidget(Panel2);
    BitBtn4 = new QPushButton(QStringLiteral("Criar Arquivo"), Panel2);
    BitBtn4->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral("Cancelar"), Panel2);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Both pages' Cancel buttons close the dialog the same way, through the questions of reject.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    page->addWidget(GroupBox4);
    page->addWidget(Label1);
    page->addWidget(CheckListBox1);
    page->addLayout(ButtonRow(BitBtn4, BitBtn3));
    pages_->addWidget(Panel2);
}

void TFormTelaColetaNovoVireon::ShowPage(QWidget* page) {
    pages_->setCurrentWidget(page);
    (page == Panel1 ? BitBtn1 : BitBtn4)->setDefault(true);
}

void TFormTelaColetaNovoVireon::ShowMessage(const std::string& text) {
    Ui::Get().Information(kCaption, Cp1252::ToQString(text));
}

void TFormTelaColetaNovoVireon::Language(const Translation& translation) {
    // A line the translation lacks keeps the widget's current text, so a second call keeps the
    // first translation's texts.
    auto text = [&](int line, const QString& builtin) {
        const std::optional<std::string> translated = translation(line);
        return translated ? Cp1252::ToQString(*translated) : builtin;
    };
    // Message slots stay as cp1252 strings for ShowMessage, unlike widget texts, which are
    // converted at once.
    for (int i = 0; i < kStorableName; ++i)
        if (const auto translated = translation(kFirstMessageLine + i))
            messages_[static_cast<size_t>(i)] = *translated;
    if (const auto translated = translation(kStorableNameLine))
        messages_[kStorableName] = *translated;
    setWindowTitle(text(319, windowTitle()));
    GroupBox2->setTitle(text(320, GroupBox2->title()));
    RadioFlash->setText(text(321, RadioFlash->text()));
    RadioCartaoMemoria->setText(text(322, RadioCartaoMemoria->text()));
    GroupBox3->setTitle(text(323, GroupBox3->title()));
    GroupBoxPeriodoColeta->setTitle(text(324, GroupBoxPeriodoColeta->title()));
    Label9->setText(text(325, Label9->text()));
    Label10->setText(text(326, Label10->text()));
    CheckBox1->setText(text(327, CheckBox1->text()));
    BitBtn1->setText(text(328, BitBtn1->text()));
    BitBtn2->setText(text(329, BitBtn2->text()));
    {
        const QSignalBlocker blocker(ComboBox2);
        QStringList items;
        for (int i = 0; i < ComboBox2->count(); ++i)
            items << text(330 + i, ComboBox2->itemText(i));
        ComboBox2->clear();
        ComboBox2->addItems(items);
        ComboBox2->setCurrentIndex(0);
    }
    GroupBox4->setTitle(text(336, GroupBox4->title()));
    Label2->setText(text(337, Label2->text()));
    Label3->setText(text(338, Label3->text()));
    BitBtn5->setText(text(339, BitBtn5->text()));
    Label1->setText(text(340, Label1->text()));
    BitBtn4->setText(text(341, BitBtn4->text()));
    BitBtn3->setText(text(342, BitBtn3->text()));
    GroupBox1->setTitle(text(344, GroupBox1->title()));
    Label4->setText(text(345, Label4->text()));

    std::array<std::string, CControleSupervisaoColeta::kMessageCount> controllerTexts;
    // Each missing line falls back to the controller's default text, so the controller always gets
    // all kMessageCount texts.
    for (int i = 0; i < CControleSupervisaoColeta::kMessageCount; ++i)
        controllerTexts[static_cast<size_t>(i)] = translation(kFirstControllerLine + i)
                                                      .value_or(CControleSupervisaoColeta::DefaultMessage(
                                                          static_cast<CControleSupervisaoColeta::Message>(i)));
    controller_->Language(controllerTexts);
}

void TFormTelaColetaNovoVireon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show of the dialog, after Qt's own handling.
    FormShow();
}

void TFormTelaColetaNovoVireon::FormShow() {
    // A dialog shown again starts fresh: no made files, no written channels, reset options. Any
    // exception shows the load-error message instead of leaving showEvent.
    try {
        closed_ = false;
        createdFiles_.clear();
        writtenChannels_.clear();
        ResetOptions();
        UpdateMemoryControls();
        UpdatePeriodControls();
    } catch (...) {
        ShowMessage(messages_[kLoadError]);
    }
}

void TFormTelaColetaNovoVireon::ResetOptions() {
    options_ = strInterfaceHistorico();
    // 99 marks memory kind and period as not chosen yet; GatherOptions sets both before each
    // download.
    options_.memoryKind = 99;
    options_.period = 99;
    options_.end = DelphiTime::Now();
    // TDateTime counts days, so the default range is the last 24 hours up to now.
    options_.start = options_.end - 1;
}

void TFormTelaColetaNovoVireon::UpdateMemoryControls() {
    GroupBox3->setEnabled(RadioCartaoMemoria->isChecked());
    // Flash has no period choice: the period goes back to collect all with signals blocked, then
    // the period group is updated by hand, since no handler ran.
    if (RadioFlash->isChecked()) {
        const QSignalBlocker blocker(ComboBox2);
        ComboBox2->setCurrentIndex(0);
        UpdatePeriodControls();
    }
}

void TFormTelaColetaNovoVireon::UpdatePeriodControls() {
    GroupBoxPeriodoColeta->setEnabled(SelectedItem(ComboBox2) == 1);
}

void TFormTelaColetaNovoVireon::GatherOptions() {
    // Card (1) only when its button is checked and flash is not; otherwise flash (0).
    options_.memoryKind = !RadioFlash->isChecked() && RadioCartaoMemoria->isChecked() ? 1 : 0;
    // -1 when the typed text matches no item.
    options_.period = SelectedItem(ComboBox2);
    // The pickers are read only for a selected period; otherwise start and end keep their earlier
    // values.
    if (options_.period == 1) {
        options_.start = CombinedTime(PDataInicial, PTempoInicial);
        options_.end = CombinedTime(PDataFinal, PTempoFinal);
    }
    options_.eraseAfter = CheckBox1->isChecked();
    options_.password = Cp1252::FromQString(EditSenha->text());
}

void TFormTelaColetaNovoVireon::FillChannels(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Each name becomes an unchecked, checkable item appended in the order given, after any
        // items already in the list.
        auto* item = new QListWidgetItem(Cp1252::ToQString(name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TFormTelaColetaNovoVireon::BitBtn1Click() {
    // Start and end are compared only for a selected period; the other periods ignore the pickers.
    if (SelectedItem(ComboBox2) == 1 &&
        CombinedTime(PDataInicial, PTempoInicial) > CombinedTime(PDataFinal, PTempoFinal)) {
        ShowMessage(messages_[kStartAfterEnd]);
        return;
    }
    GatherOptions();
    controller_->SetConnection(connection_);
    controller_->SetOptions(options_);
    // The password is zeroed and emptied once the controller holds its own copy, so the dialog
    // keeps none.
    options_.password.assign(options_.password.size(), '\0');
    options_.password.clear();
    // A failed connection or download (0) leaves the dialog on page one.
    if (controller_->Connect() == 0)
        return;
    // Kept for DownloadedDataInNoFile: the data of an erased logger may go only when files hold
    // all of it.
    erasingDownload_ = options_.eraseAfter;
    CheckListBox1->clear();
    writtenChannels_.clear();
    TDateTime first = 0, last = 0;
    // Without the interval the dialog stays on page one, with the list already cleared.
    if (!controller_->GetInterval(first, last))
        return;
    SetPickers(DateTimePicker3, DateTimePicker4, first);
    SetPickers(DateTimePicker2, DateTimePicker1, last);
    std::vector<std::string> names;
    // The whole downloaded interval, which also becomes the range of the controller's last channel
    // look-up.
    controller_->LookForChannels(names, first, last);
    FillChannels(names);
    ShowPage(Panel2);
}

void TFormTelaColetaNovoVireon::BitBtn5Click() {
    // The list and its checks are cleared before the range test, so a reversed range leaves the
    // list empty.
    CheckListBox1->clear();
    const TDateTime start = CombinedTime(DateTimePicker3, DateTimePicker4);
    const TDateTime end = CombinedTime(DateTimePicker2, DateTimePicker1);
    // Equal start and end pass.
    if (end < start) {
        ShowMessage(messages_[kStartAfterEnd]);
        return;
    }
    std::vector<std::string> names;
    // Also sets the range that the controller records for the next file made.
    controller_->LookForChannels(names, start, end);
    FillChannels(names);
}

int TFormTelaColetaNovoVireon::Decimals() const {
    const int item = SelectedItem(ComboBox1);
    return item < 0 ? 2 : item;
}

void TFormTelaColetaNovoVireon::BitBtn4Click() {
    std::vector<bool> chosen;
    size_t checked = 0;
    // One flag per list item, in list order.
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        chosen.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
        checked += chosen.back() ? 1 : 0;
    }
    // No checked channel at all is not refused here.
    if (checked > kMaxChannels) {
        ShowMessage(messages_[kTooManyChannels]);
        return;
    }
    Ui::FileRequest request;
    request.filter = QString::fromUtf8("Arquivo Histórico Plotmira (*.hst)|*.hst");
    request.defaultExt = QStringLiteral("hst");
    request.completion = Ui::Completion::UnlessContained;
    const std::optional<std::string> named = ChooseFileName(request);
    if (!named)
        return;
    const std::string& fileName = *named;
    const CollectFileResult result = [&] {
        const UserJob job(*this);  // the whole making of the file, its channels read to the .hst written
        return CreateCollectedFile(*controller_, chosen, fileName, Decimals());
    }();
    // Only a made file counts: its name joins the files for the opener, and its checked item texts
    // join writtenChannels_, which ChosenChannelsUnwritten compares by text.
    if (result.created) {
        createdFiles_.push_back(fileName);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            if (chosen[static_cast<size_t>(i)])
                writtenChannels_.insert(CheckListBox1->item(i)->text());
    }
    if (!result.message.empty())
        Ui::Get().Information(kCaption, QString::fromStdString(result.message));
    // No closes the dialog; Yes stays on page two with the same checks.
    if (Ui::Get().Ask(Ui::Icon::Question, kCaption, Cp1252::ToQString(messages_[kAnotherFile]), Ui::Buttons::YesNo) ==
        Ui::Answer::No)
        close();
}

std::optional<std::string> TFormTelaColetaNovoVireon::ChooseFileName(Ui::FileRequest request) {
    // When StorableTitlePath offers no other path, the chosen path is returned as is. Otherwise
    // the user is asked: Yes reopens the save dialog on the offered name, and anything else gives
    // nothing.
    for (;;) {
        const std::optional<Ui::FileAnswer> answer = Ui::Get().SaveFile(request);
        if (!answer)
            return std::nullopt;
        const std::string path = PathText::FromWidget(answer->path);
        const std::optional<std::string> storable = StorableTitlePath(path);
        if (!storable)
            return path;
        if (Ui::Get().Ask(Ui::Icon::Question, kCaption, Cp1252::ToQString(messages_[kStorableName]),
                          Ui::Buttons::YesNo) != Ui::Answer::Yes)
            return std::nullopt;
        // The name that will be kept is shown in the dialog, to be made or changed there.
        request.fileName = PathText::ToWidget(*storable);
    }
}

void TFormTelaColetaNovoVireon::BitBtn2Click() { close(); }

bool TFormTelaColetaNovoVireon::ChosenChannelsUnwritten() const {
    // Only page two has checked channels that could be unwritten.
    if (pages_->currentWidget() != Panel2)
        return false;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        if (item->checkState() == Qt::Checked && !writtenChannels_.contains(item->text()))
            return true;
    }
    return false;
}

bool TFormTelaColetaNovoVireon::DownloadedDataInNoFile() const {
    // True when an erasing download is not wholly in files, or when any file left samples out,
    // erased or not.
    return (erasingDownload_ && !controller_->AllDownloadedDataInFiles()) || controller_->SamplesLeftOut();
}

void TFormTelaColetaNovoVireon::reject() {
    // The unwritten-channels question takes precedence over the downloaded-data one; with neither,
    // the dialog closes without asking.
    const char* const question = ChosenChannelsUnwritten()  ? kLeaveUnwritten
                                 : DownloadedDataInNoFile() ? kLeaveDownloadUnwritten
                                                            : nullptr;
    // No is the default answer, and No keeps the dialog open.
    if (question && Ui::Get().Ask(Ui::Icon::Question, kCaption, Cp1252::ToQString(question), Ui::Buttons::YesNo,
                                  Ui::Answer::No) == Ui::Answer::No)
        return;
    QDialog::reject();
}

void TFormTelaColetaNovoVireon::done(int result) {
    // FormClose runs before the dialog finishes, for accept and reject alike.
    FormClose();
    QDialog::done(result);
}

void TFormTelaColetaNovoVireon::FormClose() {
    // closed_ lets FormClose run once per showing; FormShow clears it.
    if (closed_)
        return;
    closed_ = true;
    // The downloaded data is kept only when it is not all in files and a download made a serial
    // folder; the user is told where KeepDownloadedData moved it.
    if (DownloadedDataInNoFile() && !controller_->SerialFolder().empty())
        Ui::Get().Information(kCaption, QStringLiteral("Os dados coletados foram mantidos em: ") +
                                            PathText::ToWidget(controller_->KeepDownloadedData()));
    std::vector<std::string> files;
    // createdFiles_ is emptied before the opener runs, so the same files are never handed over
    // twice.
    files.swap(createdFiles_);
    // Without an opener, or with no file made, the names are dropped.
    if (opener_ && !files.empty())
        opener_(std::move(files));
}
