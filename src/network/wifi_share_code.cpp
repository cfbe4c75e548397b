/*
 * Turns a network's name, password and security label into the text of a Wi-Fi QR code. The label
 * picks the type and decides whether the password may count as a raw key; name and password then
 * go through the same quoting or escaping step before the fields are joined.
 */
#include "network/wifi_share_code.h"

namespace ostrel::network {

namespace {

constexpr int kRawPskDigits = 64;
constexpr int kWep40Digits = 10;
constexpr int kWep104Digits = 26;

bool isHexText(const QString &text)
{
    // An empty text counts as not hexadecimal, so field() never puts it in quotes.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

QString field(const QString &text, bool hexByNature)
{
    // Hexadecimal digits include none of the escaped characters, so quoting needs no escaping:
    // cafe becomes "cafe", while cafe; goes on to become cafe\;.
    if (isHexText(text) && !hexByNature)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return escapeShareCodeField(text);
}

} // namespace

QString escapeShareCodeField(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char(':')
            || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

std::optional<QString> wifiShareCodeText(const QString &ssid, const QString &password, const QString &security,
                                         bool hidden)
{
    QString type;
    bool hexKey = false;
    // Tested before the password, so an enterprise network with an empty password is refused
    // rather than written as nopass.
    if (security.endsWith(QLatin1String("Enterprise")))
        return std::nullopt;
    if (security == QLatin1String("Open") || password.isEmpty()) {
        type = QStringLiteral("nopass");
    } else if (security == QLatin1String("WEP")) {
        type = QStringLiteral("WEP");
        hexKey = isHexText(password) && (password.size() == kWep40Digits || password.size() == kWep104Digits);
    } else if (security == QLatin1String("WPA") || security == QLatin1String("WPA2") || security == QLatin1String("WPA3")) {
        type = QStringLiteral("WPA");
        hexKey = isHexText(password) && password.size() == kRawPskDigits;
    } else {
        // An unknown label gets here only with a password; without one it has already become
        // nopass.
        return std::nullopt;
    }
    QString text = QStringLiteral("WIFI:T:") + type + QStringLiteral(";S:") + field(ssid, false) + QLatin1Char(';');
    if (type != QLatin1String("nopass"))
        text += QStringLiteral("P:") + field(password, hexKey) + QLatin1Char(';');
    if (hidden)
        text += QStringLiteral("H:true;");
    return text + QLatin1Char(';');
}

} // namespace ostrel::network
