/*
 * Runs the report dialog, where the user types an author, organisation, title and description and
 * may click the logo box to choose a picture. Author, title, organisation and logo path are kept
 * in the report section of the settings file and read back on each show; the description is never
 * stored. Generating first saves the typed fields and then finds the source chart window by
 * caption. It assembles the report from that window and the table window's sheet, and passes the
 * laid-out document to output_.
 */
#include "main/views/forms/freport.h"

#include "main/frame/language.h"
#include "main/frame/preferences.h"
#include "main/views/forms/report_renderer.h"
#include "main/views/report_assembly.h"
#include "main/views/table_access.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "platform/path_text.h"
#include "platform/regular_file.h"
#include "platform/ui.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/typing_limit.h"
#include "platform/ui/user_job.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const char* const kSection = ReportIniSection;
// Description and pattern list alternate, separated by '|', and the first pair accepts every
// extension listed after it.
const char* const kPictureFilter =
    "All (*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|JPEG Image File "
    "(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles "
    "(*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Captions written in the source are UTF-8, while FromWidget and ToWidget convert widget text to
// and from the cp1252 strings of the settings and translations.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }
std::string FromWidget(const QString& text) { return Cp1252::FromQString(text); }
QString ToWidget(const std::string& text) { return Cp1252::ToQString(text); }

// Writes the dialog's settings in one save; a save that fails (a full disk) is told, the file then
// as it was.
void SaveSettings(const std::vector<std::pair<const char*, std::string>>& values) {
    // Buffered writes wait for UpdateFile, so all keys of one call reach the file together or not
    // at all.
    IniFile ini(TFormReport::ReportIniPath(), IniFile::Mode::Buffered);
    for (const auto& [key, value] : values)
        ini.WriteString(kSection, key, value);
    if (!ini.UpdateFile())
        ShowSettingsNotSaved(TranslatedMessages());
}

}  // namespace

TFormReport::TFormReport(std::string caption, const TableWindowAccess* table, SourceList sources, QWidget* parent)
    : QDialog(parent), SourceCaption(std::move(caption)), table_(table), sources_(std::move(sources)) {
    setObjectName("FormReport");
    setWindowTitle("Plotmira");
    resize(489, 420);
    // Every finished document goes to output_, which by default previews it with this dialog as
    // parent.
    output_ = [this](const ReportDocument& document, const QString& title) { PreviewReport(document, title, this); };

    GroupBox2 = new QGroupBox(T(" Geral "), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* general = new QGridLayout(GroupBox2);
    // Each field takes at most 35 characters that cp1252 can hold, because the values are saved to
    // the cp1252 settings file. Rows 0 to 2 are author, organisation and title, whatever the
    // edits' numbers say.
    auto edit = [&](const char* name, QLabel*& label, const char* caption, int row) {
        label = new QLabel(T(caption), GroupBox2);
        auto* line = new QLineEdit(GroupBox2);
        line->setObjectName(name);
        LimitTyping(line, 35);
        KeepTypingToCp1252(line);
        label->setBuddy(line);
        general->addWidget(label, row, 0);
        general->addWidget(line, row, 1);
        return line;
    };
    LabeledEdit1 = edit("LabeledEdit1", LabelEdit1, "Autor", 0);
    LabeledEdit3 = edit("LabeledEdit3", LabelEdit3, "Organização", 1);
    LabeledEdit2 = edit("LabeledEdit2", LabelEdit2, "Titulo", 2);
    // Replaced by the saved title whenever FormShow finds saved settings.
    LabeledEdit2->setText(ToWidget(ReportDefaultTitle));
    Image1 = new QLabel(GroupBox2);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(144, 50);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);
    // Clicks on the logo box reach eventFilter, which opens the picture choice.
    Image1->installEventFilter(this);
    general->addWidget(Image1, 0, 2, 3, 1);

    GroupBox1 = new QGroupBox(T(" Descrição "), this);
    GroupBox1->setObjectName("GroupBox1");
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName("Memo1");
    (new QVBoxLayout(GroupBox1))->addWidget(Memo1);
    // Only printed, never kept: any character, at most 800 of them as typed or pasted.
    LimitTyping(Memo1, 800);

    Button1 = new QPushButton(T("Gerar Relatório"), this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(T("Fechar"), this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    ExitByCancel(*this, *Button2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    // Stretch factor 1 gives the description box all extra height when the dialog grows.
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    if (g_LanguageLoaded)
        Language();
}

// Translated receives each widget's current caption, in cp1252, as the built-in text of the
// numbered line, and the result is written back into the widget.
void TFormReport::Language() {
    auto line = [](int index, const QString& builtin) { return ToWidget(Translated(index, FromWidget(builtin))); };
    LabelEdit1->setText(line(357, LabelEdit1->text()));
    LabelEdit3->setText(line(358, LabelEdit3->text()));
    LabelEdit2->setText(line(359, LabelEdit2->text()));
    GroupBox1->setTitle(line(360, GroupBox1->title()));
    Button1->setText(line(361, Button1->text()));
    Button2->setText(line(362, Button2->text()));
    GroupBox2->setTitle(line(363, GroupBox2->title()));
}

std::string TFormReport::ReportIniPath() { return ::ReportIniPath(); }
std::string TFormReport::PicturePath() { return ReportPicturePath(); }

void TFormReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

bool TFormReport::eventFilter(QObject* watched, QEvent* event) {
    // Only presses on the logo are consumed; every other event goes on to QDialog.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        guarded([this] { Image1Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Non-regular files and pictures Qt cannot decode return false and leave the shown picture and
// logoPath_ unchanged. A loaded picture is fitted to the 144x50 box keeping its proportions, so a
// 300x300 picture shows as 50x50.
bool TFormReport::LoadLogo(const std::string& path) {
    if (!IsRegularFile(path))
        return false;
    const QPixmap picture(PathText::ToWidget(path));
    if (picture.isNull())
        return false;
    Image1->setPixmap(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logoPath_ = path;
    return true;
}

// Runs on every show, so reopening the dialog overwrites the author, title and organisation fields
// with the saved values. Without saved settings the defaults stay.
void TFormReport::FormShow() {
    try {
        const std::optional<ReportTypedTexts> saved = ReadReportSettings(ReportIniPath());
        if (!saved)
            return;
        if (!saved->LogoPath.empty())
            LoadLogo(saved->LogoPath);  // a picture that cannot be loaded leaves the one shown
        LabeledEdit1->setText(ToWidget(saved->Author));
        LabeledEdit2->setText(ToWidget(saved->Title));
        LabeledEdit3->setText(ToWidget(saved->Organisation));
    } catch (...) {
        // An unreadable settings file leaves the controls as they are.
    }
}

// The file dialog opens on the current logo path, and cancelling changes nothing. A picture that
// cannot be loaded throws with its path in the message.
void TFormReport::Image1Click() {
    Ui::FileRequest request;
    request.filter = QString::fromLatin1(kPictureFilter);
    request.fileName = PathText::ToWidget(logoPath_);
    const auto answer = Ui::Get().OpenFile(request);
    if (!answer)
        return;
    const std::string path = PathText::FromWidget(answer->path);
    if (!LoadLogo(path))
        throw std::runtime_error("Formato de imagem desconhecido: " + path);
    // The settings file is cp1252: a path it cannot give back whole is used now, not remembered.
    if (PathText::FitsCp1252(path))
        SaveSettings({{"ArquivoLogo", PathText::ToCp1252(path)}});
    else
        Ui::Get().Information(QString(), QString::fromStdString(UnrememberedLogoText(path)));
}

// The typed fields are saved before the search, so they are kept even when the source window has
// closed.
void TFormReport::Button1Click() {
    SaveSettings({{"Responsavel", FromWidget(LabeledEdit1->text())},
                  {"Titulo", FromWidget(LabeledEdit2->text())},
                  {"Empresa", FromWidget(LabeledEdit3->text())}});
    if (ReportSourceWindow* window = FindSourceWindow()) {
        const UserJob job;  // the report made and shown
        GenerateReport(*window);
    }
    else
        Ui::Get().Message(Ui::Icon::None, QString(), QString::fromStdString(ClosedSourceText(SourceCaption)));
}

// Tag 10 windows are searched before tag 11, so a caption open in both finds the tag 10 one.
// SourceKind becomes 1 for tag 10 and 2 for tag 11; for example, a caption open only in a tag 11
// window gives 2. Without a source list nothing is found.
ReportSourceWindow* TFormReport::FindSourceWindow() {
    const std::vector<ReportSourceWindow*> windows = sources_ ? sources_() : std::vector<ReportSourceWindow*>{};
    for (const auto& [tag, kind] : {std::pair{10, 1}, std::pair{11, 2}})
        for (ReportSourceWindow* window : windows)
            if (window->Tag() == tag && window->Caption() == SourceCaption) {
                SourceKind = kind;
                return window;
            }
    return nullptr;
}

void TFormReport::GenerateReport(ReportSourceWindow& window) {
    ReportTypedTexts typed;
    // The description goes as UTF-8, since it is typed without the cp1252 limit, while the other
    // fields go as cp1252.
    typed.Description = Memo1->toPlainText().toStdString();
    typed.Organisation = FromWidget(LabeledEdit3->text());
    typed.Title = FromWidget(LabeledEdit2->text());
    typed.Author = FromWidget(LabeledEdit1->text());
    typed.LogoPath = logoPath_;
    ReportAssemblyHooks hooks;
    // Without a loaded language the assembly's lines keep their built-in texts.
    if (g_LanguageLoaded)
        hooks.Line = TranslatedLine;
    hooks.Loadable = ReportPictureLoadable;
    hooks.Notice = [](const std::string& text) { Ui::Get().Message(Ui::Icon::None, QString(), ToWidget(text)); };
    // The table sheet is looked up only when table access was given; otherwise the report is
    // assembled without one.
    const ReportData data = AssembleReport(typed, window, table_ ? table_->SheetOf(SourceCaption) : std::nullopt,
                                           PicturePath(), hooks);
    output_(LayOutReport(data), ToWidget(data.Title));
}
