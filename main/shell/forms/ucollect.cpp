/*
 * Builds and drives the "Coletar Dados" dialog. The constructor lays out the widgets, wires each
 * signal to its handler and takes the translated texts through FormCreate. Each showing refills
 * the device combo with signals blocked, and picking a label then shows that device's model. The
 * collect button hands the chosen label, the shown model, the erase choice, the texts and the save
 * folder to RunCollect, and closes the dialog when RunCollect ends with Close.
 */
#include "main/shell/forms/ucollect.h"

#include "main/frame/language.h"
#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/user_job.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace {
const char* const kHelpTopic = "Plotmir.chm::html/pltm9t67.htm";
}

TFormCollect::TFormCollect(CollectServices& services, QWidget* parent)
    : QDialog(parent), LabelDev(new QLabel("Dispositivo", this)), LabelName(new QLabel("Nome", this)),
      PanelDev(new QLabel(this)), ComboDevName(new QComboBox(this)), ButtonCollect(new QPushButton("Co&letar", this)),
      ButtonCancel(new QPushButton("&Cancelar", this)),
      ckEraseAcquis(new QCheckBox(QString::fromUtf8("&Apagar memória após a coleta"), this)), services_(services) {
    // Set before FormCreate runs, because both FormCreate and FormShow do nothing while Ready is
    // false.
    Ready = true;
    setObjectName("FormCollect");
    setWindowTitle("Coletar Dados");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(395, 170);
    QFont bold("Tahoma");
    bold.setBold(true);
    LabelDev->setObjectName("LabelDev");
    LabelDev->setFont(bold);
    LabelName->setObjectName("LabelName");
    LabelName->setFont(bold);
    PanelDev->setObjectName("PanelDev");
    PanelDev->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelDev->setMinimumWidth(200);
    PanelDev->setFixedHeight(24);
    ComboDevName->setObjectName("ComboDevName");
    ComboDevName->setEditable(false);
    ButtonCollect->setObjectName("ButtonCollect");
    ButtonCancel->setObjectName("ButtonCancel");
    ckEraseAcquis->setObjectName("ckEraseAcquis");

    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelName, 0, 0);
    grid->addWidget(ComboDevName, 0, 1);
    grid->addWidget(LabelDev, 1, 0);
    grid->addWidget(PanelDev, 1, 1);
    grid->addWidget(ckEraseAcquis, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonCollect);
    buttons->addWidget(ButtonCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    // The change and collect handlers run inside guarded, while the cancel handler is connected
    // directly.
    connect(ComboDevName, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { ComboDevNameChange(); }); });
    connect(ButtonCollect, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCollectClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    ExitByCancel(*this, *ButtonCancel);
    FormCreate();
}

void TFormCollect::FormCreate() {
    if (Ready && g_LanguageLoaded)
        Language();
}

void TFormCollect::Language() {
    // An empty line of the language file gives an empty text.
    const auto line = [](int n, std::string& text) {
        if (const std::string* translated = TranslatedLine(n))
            text = *translated;
    };
    line(190, texts_.NoDownload);
    line(191, texts_.LinkFailed);
    line(177, texts_.NoDevice);
    line(90, texts_.NoneItem);
    line(308, texts_.Prefix);
    line(309, texts_.Saved);
    line(355, texts_.NoSettings);
    // Works like the lambda above for widget captions, converting the CP1252 line to a QString
    // before setting it.
    const auto caption = [](int n, auto* widget) {
        if (const std::string* translated = TranslatedLine(n))
            widget->setText(Cp1252::ToQString(*translated));
    };
    if (const std::string* translated = TranslatedLine(189))
        setWindowTitle(Cp1252::ToQString(*translated));
    caption(113, LabelDev);
    caption(139, LabelName);
    caption(22, ButtonCollect);
    caption(105, ButtonCancel);
    caption(259, ckEraseAcquis);
}

void TFormCollect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

void TFormCollect::FormShow() {
    if (!Ready)
        return;
    {
        // With signals blocked, clearing, refilling and selecting index 0 never call
        // ComboDevNameChange, so the model panel stays as FormShow leaves it.
        const QSignalBlocker blocker(ComboDevName);
        ComboDevName->clear();
        // The none item is always first, so each showing starts with index 0 selected and an empty
        // model panel.
        ComboDevName->addItem(Cp1252::ToQString(texts_.NoneItem));
        // Empty labels are skipped, so a device with no label cannot be chosen here.
        for (const std::string& label : services_.DeviceLabels())
            if (!label.empty())
                ComboDevName->addItem(Cp1252::ToQString(label));
        ComboDevName->setCurrentIndex(0);
    }
    PanelDev->clear();
    // The erase box is unchecked and shown again on each showing, because an earlier pick of the
    // newer logger may have hidden it.
    ckEraseAcquis->setChecked(false);
    ckEraseAcquis->show();
}

void TFormCollect::ComboDevNameChange() {
    // The model comes from the combo's current text, converted back to CP1252, as the label the
    // services look up.
    const std::string model = services_.ModelOfLabel(Cp1252::FromQString(ComboDevName->currentText()));
    PanelDev->setText(Cp1252::ToQString(model));
    // The erase choice is hidden only while the shown model is NewerLoggerModel.
    ckEraseAcquis->setVisible(model != NewerLoggerModel);
}

void TFormCollect::ButtonCollectClick() {
    // The model is read back from the panel, so RunCollect gets the model the user saw, which is
    // empty when the none item is chosen.
    const std::string shownModel = Cp1252::FromQString(PanelDev->text());
    // The classic download serves this dialog's events. The newer logger's opens a window of its
    // own, where the user works and whose own transfers are the jobs.
    std::optional<UserJob> job;
    // The job is made only for the classic download and lives until this handler returns, covering
    // the whole RunCollect call.
    if (shownModel != NewerLoggerModel)
        job.emplace(*this);
    // Passed to RunCollect so it can disable and re-enable both buttons together while the
    // collection runs.
    const auto enableButtons = [this](bool enabled) {
        ButtonCollect->setEnabled(enabled);
        ButtonCancel->setEnabled(enabled);
    };
    const CollectEnd end = RunCollect(Cp1252::FromQString(ComboDevName->currentText()), shownModel,
                                      ckEraseAcquis->isChecked(), services_,
                                      texts_, enableButtons, HistoryGate(), folder_);
    // Any result other than Close leaves the dialog open for another try.
    if (end == CollectEnd::Close)
        close();
}

void TFormCollect::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help topic. Every other key goes to QDialog's own handling.
    if (event->key() == Qt::Key_F1) {
        guarded([] { HelpOpener().Open(kHelpTopic); });
        return;
    }
    QDialog::keyPressEvent(event);
}
