/*
 * Converts the quoted cp1252 input to UTF-8 and wraps it in single quotes inside fixed English
 * conversion messages.
 */
#include "platform/quoted_text.h"

#include "platform/cp1252.h"

namespace QuotedText {

std::string InMessage(std::string_view cp1252) { return Cp1252::ToUtf8(cp1252); }

std::string NotInteger(std::string_view cp1252) { return "'" + InMessage(cp1252) + "' is not a valid integer value"; }

std::string NotFloat(std::string_view cp1252) {
    return "'" + InMessage(cp1252) + "' is not a valid floating point value";
}

}  // namespace QuotedText
