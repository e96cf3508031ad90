/*
 * Stores a password as text and checks a password against such text. StorePasswordForm draws a
 * fresh salt, derives a 32-byte PBKDF2-HMAC-SHA256 key and joins the scheme, iteration count, salt
 * and key with '$'. CheckPasswordForm splits that text, derives the key again with the salt and
 * count it carries, and compares the keys. LegacyPasswordText undoes the per-character shift of
 * the older INI form.
 */
#include "configurator/password_form.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace vironde {

namespace {

constexpr int Iterations = 100000;
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
const char Scheme[] = "pbkdf2-sha256";

QByteArray DeriveKey(const std::string& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              QByteArray::fromStdString(password), salt, iterations, KeyBytes);
}

}  // namespace

std::string StorePasswordForm(const std::string& password)
{
    QByteArray salt(SaltBytes, '\0');
    // The salt comes from the system random source, so two stores of one password give different
    // texts.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = DeriveKey(password, salt, Iterations);
    return std::string(Scheme) + "$" + std::to_string(Iterations) + "$" + salt.toBase64().toStdString() + "$" +
           key.toBase64().toStdString();
}

bool CheckPasswordForm(const std::string& password, const std::string& stored)
{
    // Only exactly four fields starting with the scheme name pass; anything else is refused before
    // any key is derived.
    const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray expected = QByteArray::fromBase64(parts[3]);
    const QByteArray key = DeriveKey(password, salt, iterations);
    // A key of another length cannot match, so a stored key that does not decode to 32 bytes is
    // refused here.
    if (key.size() != expected.size())
        return false;
    // Compared in full, whatever differs first.
    unsigned char differs = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        differs |= static_cast<unsigned char>(key[i] ^ expected[i]);
    return differs == 0;
}

std::string LegacyPasswordText(const std::string& legacyStored)
{
    std::string text = legacyStored;
    // Each byte moves down by the shift and wraps below zero: a stored 5 with shift 7 gives 254.
    for (char& c : text)
        c = static_cast<char>((static_cast<unsigned char>(c) - LegacyPasswordShift) & 0xFF);
    return text;
}

}  // namespace vironde
