/*
 * Turns port names into their numbers and finds a number's place in a list of names.
 */
#include "configurator/port_list.h"

#include "main/device/advanced_settings.h"
#include "platform/number_text.h"
#include "platform/quoted_text.h"

namespace vironde {

int PortNumberOf(const std::string& name)
{
    // A name of three characters or fewer leaves no digits, so the parse fails and the error
    // quotes an empty text.
    const std::string digits = name.size() > 3 ? name.substr(3) : std::string();
    const auto number = NumberText::ParseDelphiInteger(digits);
    if (!number)
        throw FieldConversionError(QuotedText::NotInteger(digits));
    return *number;
}

int PortListIndex(const std::vector<std::string>& names, int number)
{
    // Entries are parsed in order, so an entry without a number throws before later entries are
    // checked.
    for (size_t i = 0; i < names.size(); ++i)
        if (PortNumberOf(names[i]) == number)
            return static_cast<int>(i);
    return 1;
}

}  // namespace vironde
