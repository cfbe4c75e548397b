// Saved Wi-Fi profiles as the Saved tab reads and writes them, how an
// activation's progress reads as an outcome, and the Wi-Fi QR code: its text
// with the escaping rules, and a drawn code read back by zbarimg.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "network/wifi_profiles.h"
#include "network/wifi_share_code.h"
#include "ui/qr_code.h"

using namespace ostrel;
using namespace ostrel::network;
using platform::ActivationFacts;
using platform::ProfileFacts;
using platform::ProfileSettings;

namespace {

// Builds the nested map that a profile is read from: group name, then key, then value. The SSID is
// taken as raw bytes, so a row can hold a name that is not valid UTF-8. Keys in extra go into the
// wireless group last and replace a default of the same name.
ProfileSettings wifiProfile(const QByteArray &ssid, const QVariantMap &security = {}, const QVariantMap &extra = {})
{
    ProfileSettings settings;
    settings["connection"] = QVariantMap{{"id", "x"}, {"type", "802-11-wireless"}};
    QVariantMap wireless{{"ssid", ssid}, {"mode", "infrastructure"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        wireless.insert(it.key(), it.value());
    settings["802-11-wireless"] = wireless;
    // With no security given, the group is left out altogether instead of being added empty. The
    // rows that expect "Open" without a key-mgmt depend on this.
    if (!security.isEmpty())
        settings["802-11-wireless-security"] = security;
    return settings;
}

// Flattens an entry into one string, so a single comparison covers six fields and a failure prints
// them together.
QString row(const SavedWiFiNetwork &n)
{
    // The multi-argument arg() fills the places in one pass, so a "%2" inside an SSID would not be
    // replaced in turn. The time is turned to UTC first, so the expected text does not depend on
    // the time zone of the machine.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(n.ssid(), n.security(), n.frequency(), n.autoConnect() ? "auto" : "manual",
             n.savedAt().isValid() ? n.savedAt().toUTC().toString(Qt::ISODate) : "never", n.isHidden() ? "hidden" : "-");
}

} // namespace

// Qt Test pairs the slots by name: it calls x_data() to fill a table, then runs x() once for each
// row. Values in a row must follow the order and exact types of the addColumn calls, and QFETCH
// looks a column up by its name.
class WifiProfilesTest : public QObject
{
    Q_OBJECT

private slots:
    void profileEntries_data()
    {
        QTest::addColumn<ProfileSettings>("settings");
        QTest::addColumn<QString>("expected"); // "" when the profile is left out

        // The timestamp is in seconds since 1970, so 1735689600 reads as 2025-01-01T00:00:00Z. The
        // other rows leave out both timestamp and autoconnect, which must read as "never" and
        // "auto".
        ProfileSettings used = wifiProfile("Home", {{"key-mgmt", "sae"}}, {{"band", "a"}});
        used["connection"].insert("timestamp", quint64(1735689600));
        used["connection"].insert("autoconnect", false);
        QTest::newRow("wpa3, 5 GHz, used, manual") << used << "Home|WPA3|5 GHz|manual|2025-01-01T00:00:00Z|-";
        QTest::newRow("wpa2 psk") << wifiProfile("Cafe", {{"key-mgmt", "wpa-psk"}}, {{"band", "bg"}})
                                  << "Cafe|WPA2|2.4 GHz|auto|never|-";
        // The key management is the same "wpa-psk" as in the row above. Only the proto list,
        // holding nothing but "wpa", turns the result from WPA2 into WPA.
        QTest::newRow("wpa1 only") << wifiProfile("Old", {{"key-mgmt", "wpa-psk"}, {"proto", QStringList{"wpa"}}})
                                   << "Old|WPA|Auto|auto|never|-";
        // A key-mgmt of "none" inside a security group means WEP. An open network is one without
        // the group.
        QTest::newRow("wep") << wifiProfile("W", {{"key-mgmt", "none"}}) << "W|WEP|Auto|auto|never|-";
        QTest::newRow("enterprise") << wifiProfile("Corp", {{"key-mgmt", "wpa-eap"}})
                                    << "Corp|WPA2-Enterprise|Auto|auto|never|-";
        QTest::newRow("open, hidden") << wifiProfile("Lab", {}, {{"hidden", true}}) << "Lab|Open|Auto|auto|never|hidden";
        QTest::newRow("owe counts as open") << wifiProfile("O", {{"key-mgmt", "owe"}}) << "O|Open|Auto|auto|never|-";
        // The byte 0xE9 would start a longer UTF-8 sequence, but the name ends there, so it
        // becomes one replacement character and the entry is still listed.
        QTest::newRow("invalid utf-8") << wifiProfile(QByteArray("caf\xe9", 4))
                                       << QString("caf") + QChar(0xFFFD) + "|Open|Auto|auto|never|-";
        // 32 bytes is the longest SSID that 802.11 allows. No 0xFF byte is valid in UTF-8, so each
        // becomes its own replacement character and the name keeps 32 of them.
        QTest::newRow("32 bytes of 0xff") << wifiProfile(QByteArray(32, '\xff'))
                                          << QString(32, QChar(0xFFFD)) + "|Open|Auto|auto|never|-";
        ProfileSettings ethernet;
        ethernet["connection"] = QVariantMap{{"id", "Wired"}, {"type", "802-3-ethernet"}};
        ethernet["802-3-ethernet"] = QVariantMap{};
        QTest::newRow("no wireless setting") << ethernet << "";
        QTest::newRow("no name") << wifiProfile(QByteArray()) << "";
    }

    void profileEntries()
    {
        QFETCH(ProfileSettings, settings);
        QFETCH(QString, expected);
        const auto entry = savedNetworkFromProfile({"/org/freedesktop/NetworkManager/Settings/7", settings});
        // A profile that is left out gives no entry, which is compared as an empty string and so
        // matches the "" in the table.
        QCOMPARE(entry ? row(*entry) : QString(), expected);
        if (entry) {
            QCOMPARE(entry->profilePath(), "/org/freedesktop/NetworkManager/Settings/7");
            // Reading a profile must not fill in a password; secrets are read separately, through
            // passwordFromSecrets.
            QVERIFY(entry->password().isEmpty());
        }
    }

    // The form's values become a profile that reads back as the same entry.
    void newProfiles_data()
    {
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("keyManagement");
        QTest::addColumn<QString>("secretKey");
        QTest::newRow("wpa2 5 GHz hidden") << "WPA2" << "5 GHz" << true << "wpa-psk" << "psk";
        QTest::newRow("wpa3 auto") << "WPA3" << "Auto" << false << "sae" << "psk";
        // WPA expects the same key-mgmt and secret key as WPA2, so only the read-back in
        // newProfiles() can tell the two apart.
        QTest::newRow("wpa") << "WPA" << "2.4 GHz" << false << "wpa-psk" << "psk";
        QTest::newRow("wep") << "WEP" << "2.4 GHz" << false << "none" << "wep-key0";
        QTest::newRow("open") << "Open" << "Auto" << false << "" << "";
    }

    void newProfiles()
    {
        QFETCH(QString, security);
        QFETCH(QString, band);
        QFETCH(bool, hidden);
        QFETCH(QString, keyManagement);
        QFETCH(QString, secretKey);
        // The semicolon and the colon are escaped in the QR text, but a profile must hold them as
        // typed.
        const QString password = security == "Open" ? QString() : QStringLiteral("pass;word:1");
        // The first of the two flags is auto-connect. It is off here, which is why the read-back
        // below expects "manual".
        const auto settings = newProfileSettings("Café", password, security, band, false, hidden, "uuid-1");
        QVERIFY(settings);
        // The SSID is stored as UTF-8 bytes: the four characters of "Café" become five bytes, with
        // é as C3 A9.
        QCOMPARE(settings->value("802-11-wireless").value("ssid").toByteArray(), QByteArray("Caf\xc3\xa9"));
        QCOMPARE(settings->value("802-11-wireless").value("hidden").toBool(), hidden);
        QCOMPARE(settings->value("802-11-wireless-security").value("key-mgmt").toString(), keyManagement);
        // A new profile carries its own secret, so it can stand in for the secrets reply. The open
        // row has none to look up.
        if (!secretKey.isEmpty())
            QCOMPARE(passwordFromSecrets(*settings, settings->value("802-11-wireless-security")), password);
        const auto entry = savedNetworkFromProfile({"/p", *settings});
        QVERIFY(entry);
        QCOMPARE(row(*entry), QStringLiteral("Café|%1|%2|manual|never|%3").arg(security, band, hidden ? "hidden" : "-"));
        // The changed settings come back as a new value; the const original keeps auto-connect
        // off.
        QCOMPARE(withAutoConnect(*settings, true).value("connection").value("autoconnect").toBool(), true);
        // Enterprise security is refused even though a password is given: no settings come back.
        QVERIFY(!newProfileSettings("Corp", "longpassword", "WPA2-Enterprise", "Auto", true, false, "u"));
    }

    void secrets_data()
    {
        QTest::addColumn<QVariantMap>("secrets");
        QTest::addColumn<QVariantMap>("security");
        QTest::addColumn<QString>("expected"); // "-" for none
        const QString hex64 = QString("0123456789abcdef").repeated(4);
        QTest::newRow("psk") << QVariantMap{{"psk", "walnut7183"}} << QVariantMap{} << "walnut7183";
        // 16 digits repeated four times make 64, the length of a raw 256-bit key. It must come
        // back unchanged, like a passphrase.
        QTest::newRow("64 hex digits") << QVariantMap{{"psk", hex64}} << QVariantMap{} << hex64;
        // The index in the security group selects the key: 2 means "wep-key2", so "abcde" is
        // expected and the "a" in slot 0 is passed over.
        QTest::newRow("wep key in use") << QVariantMap{{"wep-key0", "a"}, {"wep-key2", "abcde"}}
                                        << QVariantMap{{"wep-tx-keyidx", 2u}} << "abcde";
        QTest::newRow("none given") << QVariantMap{} << QVariantMap{} << "-";
        QTest::newRow("empty psk") << QVariantMap{{"psk", ""}} << QVariantMap{} << "-";
    }

    void secrets()
    {
        QFETCH(QVariantMap, secrets);
        QFETCH(QVariantMap, security);
        QFETCH(QString, expected);
        const auto password = passwordFromSecrets({{"802-11-wireless-security", secrets}}, security);
        // Using "-" for a missing password keeps it apart from an empty one, so returning "" for
        // an empty psk would fail the row.
        QCOMPARE(password.value_or("-"), expected);
    }

    void connectResults_data()
    {
        QTest::addColumn<uint>("deviceState");
        QTest::addColumn<uint>("deviceReason");
        QTest::addColumn<uint>("activeState");
        QTest::addColumn<bool>("activeGone");
        QTest::addColumn<int>("expected");
        // The outcome travels through the table as an int, so the enum needs no registration as a
        // meta type.
        const auto r = [](ConnectResult result) { return int(result); };
        QTest::newRow("activating") << 70u << 0u << 1u << false << r(ConnectResult::Pending);
        QTest::newRow("needs secrets, still going") << 60u << 0u << 1u << false << r(ConnectResult::Pending);
        QTest::newRow("activated") << 100u << 0u << 2u << false << r(ConnectResult::Connected);
        // Once the device has failed, its reason picks the outcome, even while the active
        // connection still reports state 1. Reasons 7 and 8 both mean a wrong password and 53
        // means out of range, while 5 is a plain failure.
        QTest::newRow("no secrets") << 120u << 7u << 1u << false << r(ConnectResult::WrongPassword);
        QTest::newRow("supplicant disconnect") << 120u << 8u << 4u << false << r(ConnectResult::WrongPassword);
        QTest::newRow("ssid not found") << 120u << 53u << 1u << false << r(ConnectResult::OutOfRange);
        QTest::newRow("dhcp failed") << 120u << 5u << 4u << false << r(ConnectResult::Failed);
        QTest::newRow("deactivated, no reason") << 30u << 0u << 4u << false << r(ConnectResult::Failed);
        // When the active connection has vanished, its own state says nothing. The device is back
        // at 30 here, not 120, yet its reason 7 must still be used.
        QTest::newRow("gone, device said no secrets") << 30u << 7u << 0u << true << r(ConnectResult::WrongPassword);
    }

    void connectResults()
    {
        QFETCH(uint, deviceState);
        QFETCH(uint, deviceReason);
        QFETCH(uint, activeState);
        QFETCH(bool, activeGone);
        QFETCH(int, expected);
        QCOMPARE(int(connectResultOf(ActivationFacts{deviceState, deviceReason, activeState, activeGone})), expected);
    }

    void shareCodeText_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("security");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("expected"); // "-" for no code
        QTest::newRow("plain") << "Home" << "TinGardenBox904?" << "WPA2" << false << "WIFI:T:WPA;S:Home;P:TinGardenBox904?;;";
        // Each "\\;" in the source is one backslash and a semicolon in the text. The separators
        // between fields stay unescaped.
        QTest::newRow("semicolon") << "a;b" << "p;ssword" << "WPA2" << false << "WIFI:T:WPA;S:a\\;b;P:p\\;ssword;;";
        QTest::newRow("comma") << "a,b" << "p,ssword" << "WPA3" << false << "WIFI:T:WPA;S:a\\,b;P:p\\,ssword;;";
        QTest::newRow("colon") << "a:b" << "p:ssword" << "WPA" << false << "WIFI:T:WPA;S:a\\:b;P:p\\:ssword;;";
        QTest::newRow("backslash") << "a\\b" << "p\\ssword" << "WPA2" << false << "WIFI:T:WPA;S:a\\\\b;P:p\\\\ssword;;";
        QTest::newRow("double quote") << "a\"b" << "p\"ssword" << "WPA2" << false << "WIFI:T:WPA;S:a\\\"b;P:p\\\"ssword;;";
        // A name or passphrase made up of nothing but hex digits is put in quotes, so that a
        // reader does not decode it as hex.
        QTest::newRow("hex-looking ssid and passphrase") << "CAFE" << "deadbeef" << "WPA2" << false
                                                         << "WIFI:T:WPA;S:\"CAFE\";P:\"deadbeef\";;";
        const QString hex64 = QString("0123456789abcdef").repeated(4);
        // Exactly 64 hex digits are a key and not a passphrase, so here the hex reading is wanted
        // and no quotes are added.
        QTest::newRow("64 hex digits: a raw key") << "Net" << hex64 << "WPA2" << false
                                                  << "WIFI:T:WPA;S:Net;P:" + hex64 + ";;";
        QTest::newRow("wep hex key") << "Old" << "0123456789" << "WEP" << false << "WIFI:T:WEP;S:Old;P:0123456789;;";
        QTest::newRow("open") << "Guest" << "" << "Open" << false << "WIFI:T:nopass;S:Guest;;";
        // Without a password the text says "nopass" and drops the P field, whatever the security
        // name is.
        QTest::newRow("empty password") << "Guest" << "" << "WPA2" << false << "WIFI:T:nopass;S:Guest;;";
        QTest::newRow("open, hex-looking name") << "Cafe" << "" << "Open" << false << "WIFI:T:nopass;S:\"Cafe\";;";
        QTest::newRow("hidden") << "Lab" << "password1" << "WPA2" << true << "WIFI:T:WPA;S:Lab;P:password1;H:true;;";
        QTest::newRow("enterprise") << "Corp" << "password1" << "WPA2-Enterprise" << false << "-";
    }

    void shareCodeText()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(QString, security);
        QFETCH(bool, hidden);
        QFETCH(QString, expected);
        QCOMPARE(wifiShareCodeText(ssid, password, security, hidden).value_or("-"), expected);
    }

    // A phone's reader gets back exactly the bytes drawn (the name's UTF-8:
    // -Sbinary keeps zbarimg from guessing another character set).
    void drawnCodeReadsBack()
    {
        const QString text = *wifiShareCodeText("Café \"5G\";", "p\\ss:w,rd;1", "WPA2", true);
        const QrMatrix matrix = encodeQr(text.toUtf8());
        QVERIFY(!matrix.isEmpty());
        QTemporaryDir folder(QDir::tempPath() + "/qr-XXXXXX");
        QVERIFY(folder.isValid());
        const QString file = folder.filePath("code.png");
        QVERIFY(qrImage(matrix, 6).save(file));
        QProcess reader;
        // The order matters: "-Sdisable" turns every symbology off before QR alone is turned on
        // again. "--raw" leaves out the type prefix that would otherwise stand before the data.
        reader.start(QStringLiteral(OSTREL_ZBARIMG), {"--raw", "-q", "-Sbinary", "-Sdisable", "-Sqrcode.enable", file});
        // This also fails when the program could not be started, and the error string then says
        // why.
        QVERIFY2(reader.waitForFinished(20000), qPrintable(reader.errorString()));
        QCOMPARE(reader.exitCode(), 0);
        // The comparison is exact to the byte, so the escapes and the two UTF-8 bytes of é must
        // survive, and not even an added newline is accepted.
        QCOMPARE(reader.readAllStandardOutput(), text.toUtf8());
        // The largest QR code holds 2953 bytes, so 8000 cannot fit, and the encoder must answer
        // with an empty matrix.
        QVERIFY(encodeQr(QByteArray(8000, 'x')).isEmpty()); // beyond the largest code
    }
};

// This main creates a QCoreApplication without a GUI, so the test runs without a display. QImage
// can be drawn and saved that way.
QTEST_GUILESS_MAIN(WifiProfilesTest)
#include "tst_wifi_profiles.moc"
