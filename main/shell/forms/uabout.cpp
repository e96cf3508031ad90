/*
 * Builds the fixed-size about dialog with absolute geometry and fills in its version label. Any
 * mouse press closes it, whether on the dialog itself or, through an event filter on each direct
 * child, on one of its controls. The first instance becomes the global FormAbout, and it clears
 * that pointer when destroyed.
 */
#include "main/shell/forms/uabout.h"

#include "main/frame/language.h"
#include "main/shell/caption_lines.h"
#include "main/shell/forms/translation_ui.h"
#include "main/shell/version.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)), Label4(new QLabel(QString::fromUtf8("Versão:"), this)), LblVersion(new QLabel(this)),
      Image2(new QLabel(this)) {
    setObjectName("FormAbout");
    setWindowTitle(QString::fromUtf8("Sobre o Plotmira"));
    setFixedSize(348, 210);
    Image1->setObjectName("Image1");
    Image1->setGeometry(12, 12, 33, 33);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* title = new QLabel("Plotmira", this);
    title->setObjectName("LabelTitle");
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(56, 12, 280, 33);
    Label4->setObjectName("Label4");
    Label4->setGeometry(56, 60, 80, 20);
    LblVersion->setObjectName("LblVersion");
    LblVersion->setGeometry(136, 60, 200, 20);
    Image2->setObjectName("Image2");
    Image2->setGeometry(25, 130, 297, 57);

    static const std::vector<CaptionLine> lines = {{"FormAbout", TextRole::Caption, 117}};
    ApplyCaptionLines(this, lines);
    // Translation entry 120 replaces the version label's text with a colon appended when the file
    // has it; otherwise the built-in text stays.
    if (const std::string* version = TranslatedLine(120))
        Label4->setText(Cp1252::ToQString(*version) + ":");
    LblVersion->setText(GetVersionText());
    // Only the direct children that exist at this point get the filter; a child added later does
    // not close the dialog when clicked.
    for (QObject* child : children())
        child->installEventFilter(this);
    // A second instance leaves the global pointing at the first.
    if (!FormAbout)
        FormAbout = this;
}

TFormAbout::~TFormAbout() {
    if (FormAbout == this)
        FormAbout = nullptr;
}

QString TFormAbout::GetVersionText() { return QString::fromStdString(ProgramVersionText()); }

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        // Returning true consumes the press, so the child does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::mousePressEvent(QMouseEvent*) { close(); }
