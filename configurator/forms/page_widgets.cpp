#include "configurator/forms/page_widgets.h"

#include "configurator/input_types.h"
#include "platform/cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vironde {

QLabel* NamedLabel(QWidget* parent, const QString& name, const char* caption)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const QString& name, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    return edit;
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected)
{
    combo->clear();
    for (const std::string& text : items)
        combo->addItem(Cp1252::ToQString(text));
    combo->setCurrentIndex(items.empty() ? -1 : selected);
}

QString ChannelUnitText(const ChannelConfig& channel, bool fahrenheit)
{
    if (IsLinearType(channel.InputType))
        return Cp1252::ToQString(channel.Unit);
    return QString::fromUtf8(fahrenheit ? "°F" : "°C");
}

}  // namespace vironde
