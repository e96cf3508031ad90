/*
 * Helpers shared by the communication dialogs: a translation lookup that falls back to the
 * built-in text, an F1 shortcut to the communication help topic, and a right-aligned OK and Cancel
 * row.
 */
#include "main/device/forms/form_support.h"

#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

std::string TranslatedText(const TextLookup& lookup, int line, const std::string& builtin)
{
    // A null lookup and an unknown line both give the built-in text.
    const std::string* text = lookup ? lookup(line) : nullptr;
    return text ? *text : builtin;
}

void InstallHelpKey(QWidget* form)
{
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), form);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QShortcut::activated, form,
                     [] { guarded([] { HelpOpener().Open(QString::fromLatin1(CommunicationHelpTopic)); }); });
}

QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
