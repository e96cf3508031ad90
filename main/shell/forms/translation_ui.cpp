/*
 * Applies translated lines to a form's objects. For each entry it looks up the line, finds the
 * target by object name, and sets the caption or the tooltip in the way the object's type needs.
 */
#include "main/shell/forms/translation_ui.h"

#include "main/frame/language.h"
#include "platform/cp1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>


namespace {

// The casts are tried most specific first: actions, then menus, then buttons, then labels. Any
// other widget gets the text as its window title, and an object that is neither a widget nor an
// action is left unchanged.
void SetCaption(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setWindowTitle(text);
}

// Actions and widgets take the tooltip; other objects are ignored.
void SetHint(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setToolTip(text);
}

}  // namespace

void ApplyCaptionLines(QObject* form, const std::vector<CaptionLine>& lines) {
    for (const CaptionLine& entry : lines) {
        const std::string* text = TranslatedLine(entry.line);
        if (!text)
            continue;
        // The form matches by its own name before its descendants are searched; findChild searches
        // recursively and returns the first match.
        QObject* object = form->objectName() == QLatin1String(entry.object)
                              ? form
                              : form->findChild<QObject*>(QLatin1String(entry.object));
        // An object name that is not found skips the entry silently.
        if (!object)
            continue;
        if (entry.role == TextRole::Caption)
            SetCaption(object, Cp1252::ToQString(*text));
        else
            SetHint(object, Cp1252::ToQString(*text));
    }
}
