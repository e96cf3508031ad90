#pragma once

#include <string>

namespace vironde {

// The stored form of the configurator's password: PBKDF2-HMAC-SHA256 with a random salt,
// "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in base 64). The password itself is
// never stored, in the clear or in a form that gives it back.
std::string StorePasswordForm(const std::string& password);

// Whether the password matches a stored form; false for a stored form that is not one of ours.
bool CheckPasswordForm(const std::string& password, const std::string& stored);

// The password of a stored form of the older configurator's INI file, whose characters were each
// shifted by LegacyPasswordShift (modulo 256).
constexpr int LegacyPasswordShift = 7;
std::string LegacyPasswordText(const std::string& legacyStored);

}  // namespace vironde
