#pragma once

#include <QString>
#include <optional>

// The Wi-Fi network QR code's text, as phone cameras read it.
namespace ostrel::network {

// "WIFI:T:{type};S:{ssid};P:{password};H:true;;": type WPA for WPA, WPA2 and
// WPA3 personal, WEP, or nopass (no P field) for an open network or an empty
// password; H only for a hidden network. In S and P the characters \ ; , : "
// are escaped with a backslash; a name or password made only of hexadecimal
// digits is put in double quotes so that it is not read as hexadecimal bytes,
// except a key that is hexadecimal by nature (64 digits for WPA, 10 or 26 for
// WEP). Nothing for an enterprise network, whose sign-in a code cannot carry.
std::optional<QString> wifiShareCodeText(const QString &ssid, const QString &password, const QString &security,
                                         bool hidden);

// The text with \ ; , : " escaped by a backslash.
QString escapeShareCodeField(const QString &text);

} // namespace ostrel::network
