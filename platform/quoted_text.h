#pragma once

#include <string>
#include <string_view>

// Messages that quote what the user typed. Such a text is kept as cp1252 bytes like every other
// text of the programs, while a message handed to the user as an exception's text (or built in
// UTF-8 for a widget) is UTF-8: the quoted part is converted, so "4ç" is shown as "4ç".
namespace QuotedText {

// The cp1252 text in UTF-8, for a UTF-8 message.
std::string InMessage(std::string_view cp1252);

// The platform's number-conversion messages (UTF-8), quoting the text that did not convert.
std::string NotInteger(std::string_view cp1252);
std::string NotFloat(std::string_view cp1252);

}  // namespace QuotedText
