/*
 * A dialog that picks one configurator program from the launcher's list, shows its path, lets the
 * user choose another executable and starts it. The launcher supplies the list and the stored
 * paths, and the combo index is passed to every launcher call as the item index. A change of
 * selection updates the path field and the picture. The browse button stores a new path through
 * the settings store. Executar asks the launcher to run the program with the link services and the
 * acquisition hand-over, and closes the dialog unless the launcher declined or refused. ready_
 * keeps ComboCfgChange from acting until construction has loaded the paths.
 */
#include "main/shell/forms/ucfg.h"

#include "main/frame/language.h"
#include "main/frame/preferences.h"
#include "main/frame/program_files.h"
#include "main/shell/forms/translation_ui.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

TFormCfg* _FormCfg = nullptr;

namespace {
const char PictureFile[] = "t2-vireon.bmp";
const char ProgramFilter[] = "Programas (*)|*";
}  // namespace

TFormCfg::TFormCfg(LinkServices& link, const PassHandOver& acquisition, QWidget* parent)
    : QDialog(parent), LabelDev(new QLabel("Dispositivo:", this)), ComboCfg(new QComboBox(this)),
      LabelConf(new QLabel("Configurador:", this)), edConfigurator(new QLineEdit(this)),
      SpeedButton1(new QToolButton(this)), Image1(new QLabel(this)),
      BitBtnExecutar(new QPushButton("&Executar", this)), ButtonClose(new QPushButton("&Fechar", this)), link_(link),
      acquisition_(acquisition), launcher_(PathText::FromWidget(QDir::currentPath()),
                                              AppPaths::ExecutableFolder()) {
    setObjectName("FormCfg");
    setWindowTitle("Executa o Configurador");
    LabelDev->setObjectName("LabelDev");
    ComboCfg->setObjectName("ComboCfg");
    LabelConf->setObjectName("LabelConf");
    edConfigurator->setObjectName("edConfigurator");
    // The field is read-only: its path changes only through the browse button or a change of
    // selection, and Ctrl+Enter in it opens the browse dialog through the event filter.
    edConfigurator->setReadOnly(true);
    edConfigurator->setMinimumWidth(320);
    edConfigurator->installEventFilter(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("...");
    SpeedButton1->setAutoRaise(true);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(105, 105);
    Image1->setScaledContents(true);
    BitBtnExecutar->setObjectName("BitBtnExecutar");
    ButtonClose->setObjectName("ButtonClose");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 4, 1);
    grid->addWidget(LabelDev, 0, 1);
    grid->addWidget(ComboCfg, 1, 1, 1, 2);
    grid->addWidget(LabelConf, 2, 1);
    grid->addWidget(edConfigurator, 3, 1);
    grid->addWidget(SpeedButton1, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnExecutar);
    buttons->addWidget(ButtonClose);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // The combo is filled in the launcher's item order, so a combo index is also an item index.
    for (const ConfiguratorItem& item : launcher_.Items())
        ComboCfg->addItem(Cp1252::ToQString(item.Name));
    SettingsStore registry;
    // Stored paths are loaded before the first ComboCfgChange, so the first selection shows a
    // remembered path.
    launcher_.LoadPaths(registry);
    static const std::vector<CaptionLine> lines = {
        {"FormCfg", TextRole::Caption, 226},        {"LabelDev", TextRole::Caption, 113},
        {"LabelConf", TextRole::Caption, 228},      {"BitBtnExecutar", TextRole::Caption, 230},
        {"ButtonClose", TextRole::Caption, 152},
    };
    ApplyCaptionLines(this, lines);
    texts_ = LauncherTexts::Translated();
    ready_ = true;
    ComboCfg->setCurrentIndex(0);
    // The handler is called once by hand because the signal is connected only below.
    ComboCfgChange();

    // These connections come after the first selection, so filling the combo above runs no
    // handler.
    connect(ComboCfg, &QComboBox::currentIndexChanged, this, &TFormCfg::ComboCfgChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCfg::SpeedButton1Click);
    connect(BitBtnExecutar, &QPushButton::clicked, this, &TFormCfg::BitBtnExecutarClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormCfg::ButtonCloseClick);
    ExitByCancel(*this, *ButtonClose);
    // The first instance becomes the global; the destructor clears it only while it still points
    // at this one.
    if (!_FormCfg)
        _FormCfg = this;
}

TFormCfg::~TFormCfg() {
    if (_FormCfg == this)
        _FormCfg = nullptr;
}

void TFormCfg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the combo each time the dialog is shown.
    ComboCfg->setFocus();
}

bool TFormCfg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edConfigurator && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl with Return or Enter starts browsing; a plain Enter goes on to the dialog's
        // default handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            SpeedButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCfg::ComboCfgChange() {
    const int index = ComboCfg->currentIndex();
    // An empty combo, or an item without a path, changes nothing: the field, the state of Executar
    // and the picture keep their earlier values.
    if (!ready_ || index < 0 || launcher_.Items()[static_cast<size_t>(index)].Path.empty())
        return;
    edConfigurator->setText(PathText::ToWidget(launcher_.Items()[static_cast<size_t>(index)].Path));
    BitBtnExecutar->setEnabled(true);
    // A missing or unreadable picture leaves the image empty.
    const auto picture = AppPaths::FindReadableFile(AppProgram::Plotmira, PictureFile);
    // The picture is read from disk again on each selection.
    Image1->setPixmap(picture ? QPixmap(QString::fromStdString(*picture)) : QPixmap());
}

void TFormCfg::SpeedButton1Click() {
    const int index = ComboCfg->currentIndex();
    // With an empty combo there is no item to store a path for.
    if (index < 0)
        return;
    Ui::FileRequest request;
    request.filter = ProgramFilter;
    request.fileName = edConfigurator->text();
    const auto answer = Ui::Get().OpenFile(request);
    if (!answer)
        return;
    const std::string path = PathText::FromWidget(answer->path);
    SettingsStore registry;
    // ChoosePath stores the path for this item and reports whether the settings were written; the
    // field shows the new path either way.
    const bool stored = launcher_.ChoosePath(registry, static_cast<size_t>(index), path);
    edConfigurator->setText(answer->path);
    BitBtnExecutar->setEnabled(true);
    // A path the settings cannot give back is still the one started; only its remembering fails.
    if (const auto unremembered = UnrememberedProgramText(path))
        Ui::Get().Information(QString(), QString::fromUtf8(*unremembered));
    else if (!stored)
        ShowSettingsNotSaved(TranslatedMessages());
}

void TFormCfg::BitBtnExecutarClick() {
    const int index = ComboCfg->currentIndex();
    if (index < 0)
        return;
    const LaunchOutcome outcome = launcher_.Execute(static_cast<size_t>(index), link_, acquisition_, texts_);
    // Declined and RefusedWhileAcquiring keep the dialog open so the user can choose again; every
    // other outcome closes it.
    if (outcome != LaunchOutcome::Declined && outcome != LaunchOutcome::RefusedWhileAcquiring)
        close();
}

void TFormCfg::ButtonCloseClick() { close(); }
