/*
 * Helpers shared by the configurator pages: named labels, read-only line edits with a fixed width
 * for a given number of characters, lists widened to fit their longest text, list filling, and a
 * channel's unit text. Texts held as std::string are converted from CP1252.
 */
#include "configurator/forms/page_widgets.h"

#include "configurator/input_types.h"
#include "platform/cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace vironde {

QLabel* NamedLabel(QWidget* parent, const QString& name, const char* caption)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    return label;
}

// The width is chars 'N' glyphs plus both frames and the text margins; with an 'N' 8 px wide, a 1
// px frame and chars 6, that is 48 + 2 + 5 = 55 px.
int FieldWidth(const QWidget* field, int chars)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    // A line edit keeps two pixels between frame and text on each side, and one for the cursor.
    constexpr int TextMargins = 2 * 2 + 1;
    return field->fontMetrics().horizontalAdvance(QString(chars, QChar('N'))) + 2 * frame + TextMargins;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const QString& name, int chars)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(FieldWidth(edit, chars));
    return edit;
}

void FitComboToTexts(QComboBox* combo, const std::vector<std::string>& texts)
{
    int widest = 0;
    // An empty list gives widest 0, and the width is then what the style needs around empty text.
    for (const std::string& text : texts)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(Cp1252::ToQString(text)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // As the list measures its own items: four pixels beside the text.
    const QSize contents(widest + 4, combo->fontMetrics().height());
    combo->setMinimumWidth(combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width());
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected)
{
    combo->clear();
    for (const std::string& text : items)
        combo->addItem(Cp1252::ToQString(text));
    // An empty list leaves nothing chosen; otherwise selected is used as given.
    combo->setCurrentIndex(items.empty() ? -1 : selected);
}

QString ChannelUnitText(const ChannelConfig& channel, bool fahrenheit)
{
    // Linear inputs show their own unit text; all others show a temperature unit chosen by
    // fahrenheit.
    if (IsLinearType(channel.InputType))
        return Cp1252::ToQString(channel.Unit);
    return QString::fromUtf8(fahrenheit ? "°F" : "°C");
}

}  // namespace vironde
