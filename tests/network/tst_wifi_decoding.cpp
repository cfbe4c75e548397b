// How NetworkManager's access-point facts become Scan tab entries: SSID
// bytes, strength to dBm, frequency to band and channel, flags to security
// text, BSSIDs, and one entry per name and band.
#include <QTest>

#include "network/wifi_decoding.h"

using namespace ostrel::network;

namespace {

constexpr uint kPrivacy = 0x1;
// This constant and kTkip each set two bits at once. None of the constants from here to kSuiteB
// overlap, so the rows of security_data() can combine them with |. kPrivacy belongs to a separate
// word and is never mixed with them.
constexpr uint kCcmp = 0x08 | 0x80;
constexpr uint kTkip = 0x04 | 0x40;
constexpr uint kPsk = 0x100;
constexpr uint k8021x = 0x200;
constexpr uint kSae = 0x400;
constexpr uint kOwe = 0x800;
constexpr uint kOweTransition = 0x1000;
constexpr uint kSuiteB = 0x2000;

// Channel and hidden flag are derived from the other arguments and security is fixed, so the rows
// of distinct_data() differ only in name, address, signal, frequency and connection. An empty name
// makes a hidden entry.
WiFiNetwork entry(const QString &ssid, const QString &bssid, int dbm, int mhz, bool connected = false)
{
    return WiFiNetwork(ssid, bssid, dbm, mhz, "WPA2", connected, channelFromFrequency(mhz), ssid.isEmpty());
}

// One line per network makes order and choice comparable as plain text. A hidden network has an
// empty name, so its line starts with a space, as in " 02 -60".
QStringList keys(const QList<WiFiNetwork> &networks)
{
    QStringList result;
    for (const WiFiNetwork &n : networks)
        result.append(QStringLiteral("%1 %2 %3").arg(n.ssid(), n.bssid()).arg(n.signalStrength()));
    return result;
}

} // namespace

// Each decoding function gets its own table of inputs and results, and fromAccessPoints() then
// runs them together on two access points. The functions take plain values, so no network service
// is involved and the slots depend on neither order nor shared state.
class WifiDecodingTest : public QObject
{
    Q_OBJECT

private slots:
    void ssid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("ascii") << QByteArray("Home") << "Home" << false;
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 \xf0\x9f\x93\xb6") << QString::fromUtf8("Café 📶") << false;
        // The byte 0xE9 opens a multi-byte UTF-8 sequence that never continues, so it becomes one
        // replacement character; it is not read as Latin-1.
        QTest::newRow("latin-1 byte") << QByteArray("Caf\xe9") << "Caf\uFFFD" << false;
        // 0xFF is never valid in UTF-8, and each such byte is replaced separately: 32 bytes in, 32
        // characters out.
        QTest::newRow("32 bytes of 0xFF") << QByteArray(32, '\xff') << QString(32, QChar(0xFFFD)) << false;
        QTest::newRow("empty: hidden") << QByteArray() << "" << true;
        // A name made only of zero bytes counts as hidden and decodes to empty text. A single zero
        // among other bytes, as in the next row, is replaced like other control characters and the
        // name stays visible.
        QTest::newRow("zeros: hidden") << QByteArray(8, '\0') << "" << true;
        // The explicit length of 5 is needed because a QByteArray built from a plain C string
        // would stop at the embedded zero.
        QTest::newRow("control characters") << QByteArray("a\nb\0c", 5) << "a\uFFFDb\uFFFDc" << false;
        // 32 bytes is the longest SSID that Wi-Fi allows.
        QTest::newRow("longer than 32 bytes is cut") << QByteArray(40, 'x') << QString(32, 'x') << false;
    }
    void ssid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, hidden);
        QCOMPARE(decodeSsid(bytes), text);
        QCOMPARE(isHiddenSsid(bytes), hidden);
    }

    // The Part's words keep their steps: -50 Excellent, -60 Good, -70 Fair, -80 Weak.
    void strength_data()
    {
        // Strength 0 to 100 maps evenly onto -100 to -40 dBm, 0.6 dB a step, rounded to the
        // nearest whole number. Strength 33 gives -100 + 19.8 = -80.2, so -80; 34 gives -79.6,
        // also -80. Values outside the range are clamped first.
        QTest::addColumn<int>("strength");
        QTest::addColumn<int>("dbm");
        QTest::addColumn<QString>("quality");
        QTest::newRow("0") << 0 << -100 << "Very Weak";
        QTest::newRow("33") << 33 << -80 << "Weak";
        QTest::newRow("34") << 34 << -80 << "Weak";
        QTest::newRow("50") << 50 << -70 << "Fair";
        QTest::newRow("67") << 67 << -60 << "Good";
        QTest::newRow("83") << 83 << -50 << "Excellent";
        // The rounded value decides the word: 82 gives -50.8, which becomes -51 and misses
        // "Excellent" by one, while 83 gives -50.2 and reaches it.
        QTest::newRow("82") << 82 << -51 << "Good";
        QTest::newRow("100") << 100 << -40 << "Excellent";
        QTest::newRow("255 counts as 100") << 255 << -40 << "Excellent";
        QTest::newRow("negative counts as 0") << -5 << -100 << "Very Weak";
    }
    void strength()
    {
        QFETCH(int, strength);
        QFETCH(int, dbm);
        QFETCH(QString, quality);
        QCOMPARE(dbmFromStrength(strength), dbm);
        QCOMPARE(signalQuality(dbmFromStrength(strength)), quality);
    }

    void frequency_data()
    {
        // Channels are 5 MHz apart, counted from a base for each band: (2412 - 2407) / 5 = 1,
        // (5180 - 5000) / 5 = 36, (5955 - 5950) / 5 = 1. A frequency that matches no channel gives
        // 0 but still gets a band.
        QTest::addColumn<int>("mhz");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("band");
        QTest::newRow("2.4 first") << 2412 << 1 << "2.4 GHz";
        QTest::newRow("2.4 ch 13") << 2472 << 13 << "2.4 GHz";
        // Channel 14 lies off the 5 MHz grid, where 2484 would come out at 15.4, so it needs a
        // case of its own.
        QTest::newRow("2.4 ch 14") << 2484 << 14 << "2.4 GHz";
        QTest::newRow("2.4 off grid") << 2413 << 0 << "2.4 GHz";
        QTest::newRow("4999") << 4999 << 0 << "2.4 GHz";
        QTest::newRow("5000") << 5000 << 0 << "5 GHz";
        QTest::newRow("5 ch 36") << 5180 << 36 << "5 GHz";
        QTest::newRow("5 ch 149") << 5745 << 149 << "5 GHz";
        QTest::newRow("5 ch 177") << 5885 << 177 << "5 GHz";
        // Another exception: 5935 lies below the 6 GHz base of 5950, yet it is channel 2 of that
        // band. The band therefore has to change to 6 GHz somewhere above 5885 and no later than
        // 5935.
        QTest::newRow("6 ch 2") << 5935 << 2 << "6 GHz";
        QTest::newRow("6 ch 1") << 5955 << 1 << "6 GHz";
        QTest::newRow("6 ch 233") << 7115 << 233 << "6 GHz";
        QTest::newRow("beyond 6 GHz") << 7200 << 0 << "6 GHz";
        QTest::newRow("0") << 0 << 0 << "Unknown band";
    }
    void frequency()
    {
        QFETCH(int, mhz);
        QFETCH(int, channel);
        QFETCH(QString, band);
        QCOMPARE(channelFromFrequency(mhz), channel);
        QCOMPARE(bandText(mhz), band);
    }

    void channelText()
    {
        // Inside the class the slot's own name hides the free function, hence the full
        // qualification. Channel 0 is what channelFromFrequency() returns for no match, and it is
        // shown as "--".
        QCOMPARE(ostrel::network::channelText(36), "36");
        QCOMPARE(ostrel::network::channelText(0), "--");
    }

    void security_data()
    {
        // The cells must be uint like the columns, because QTest rejects a value of another type;
        // that is why zeros are written 0u. The parentheses around combined flags are needed too,
        // since << binds tighter than |.
        QTest::addColumn<uint>("flags");
        QTest::addColumn<uint>("wpa");
        QTest::addColumn<uint>("rsn");
        QTest::addColumn<QString>("text");
        QTest::newRow("open") << 0u << 0u << 0u << "Open";
        QTest::newRow("wep") << kPrivacy << 0u << 0u << "WEP";
        QTest::newRow("wpa") << kPrivacy << (kPsk | kTkip) << 0u << "WPA";
        // When both words are filled, the rsn one decides, so a mixed network is listed under the
        // newer standard.
        QTest::newRow("wpa/wpa2 mixed") << kPrivacy << (kPsk | kTkip) << (kPsk | kCcmp) << "WPA2";
        QTest::newRow("wpa2") << kPrivacy << 0u << (kPsk | kCcmp) << "WPA2";
        QTest::newRow("wpa3") << kPrivacy << 0u << (kSae | kCcmp) << "WPA3";
        // Among key methods offered together the strongest names the network: kSae wins over kPsk
        // here, and kSuiteB over k8021x two rows down.
        QTest::newRow("wpa2/wpa3 transition") << kPrivacy << 0u << (kPsk | kSae | kCcmp) << "WPA3";
        QTest::newRow("wpa2 enterprise") << kPrivacy << 0u << (k8021x | kCcmp) << "WPA2-Enterprise";
        QTest::newRow("wpa3 enterprise 192") << kPrivacy << 0u << (kSuiteB | k8021x | kCcmp) << "WPA3-Enterprise";
        QTest::newRow("wpa1 enterprise") << kPrivacy << (k8021x | kTkip) << 0u << "WPA-Enterprise";
        QTest::newRow("wpa/wpa2 enterprise mixed") << kPrivacy << (k8021x | kTkip) << (k8021x | kCcmp)
                                                   << "WPA2-Enterprise";
        // The privacy flag alone would mean "WEP", but a network with kOwe asks for no password
        // and is listed as "Open".
        QTest::newRow("enhanced open") << kPrivacy << 0u << (kOwe | kCcmp) << "Open";
        QTest::newRow("enhanced open transition") << 0u << 0u << kOweTransition << "Open";
        // Ciphers without any key method still count as WPA2, so a filled rsn word never falls
        // through to "WEP".
        QTest::newRow("rsn ciphers only") << kPrivacy << 0u << kCcmp << "WPA2";
    }
    void security()
    {
        QFETCH(uint, flags);
        QFETCH(uint, wpa);
        QFETCH(uint, rsn);
        QFETCH(QString, text);
        QCOMPARE(securityText(flags, wpa, rsn), text);
    }

    void bssid_data()
    {
        // Six pairs of hex digits come back in capitals; anything else becomes an empty string, so
        // malformed text is never passed on for display.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capitals") << "AA:BB:CC:DD:EE:01" << "AA:BB:CC:DD:EE:01";
        QTest::newRow("small letters") << "aa:bb:cc:dd:ee:0f" << "AA:BB:CC:DD:EE:0F";
        QTest::newRow("too short") << "AA:BB:CC:DD:EE" << "";
        QTest::newRow("not hex") << "GG:BB:CC:DD:EE:01" << "";
        QTest::newRow("markup") << "<b>AA</b>" << "";
        QTest::newRow("empty") << "" << "";
    }
    void bssid()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QCOMPARE(normalizedBssid(given), shown);
    }

    // One per name and band: the connected one, else the strongest; hidden
    // networks stay apart; connected first, then strongest.
    void distinct_data()
    {
        QTest::addColumn<QList<WiFiNetwork>>("given");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("two of one name and band") << QList<WiFiNetwork>{entry("A", "01", -70, 2412), entry("A", "02", -60, 2437)}
                                                  << QStringList{"A 02 -60"};
        QTest::newRow("one name, two bands") << QList<WiFiNetwork>{entry("A", "01", -70, 2412), entry("A", "02", -60, 5180)}
                                             << QStringList{"A 02 -60", "A 01 -70"};
        // 5180 and 5975 MHz fall into different bands, so the two entries are not merged although
        // both lie above 5000.
        QTest::newRow("5 and 6 GHz apart") << QList<WiFiNetwork>{entry("A", "01", -70, 5180), entry("A", "02", -60, 5975)}
                                           << QStringList{"A 02 -60", "A 01 -70"};
        // Being connected outranks signal twice: -75 is kept over -50 within the group, and is
        // then listed ahead of B at -40.
        QTest::newRow("the connected one wins its group")
            << QList<WiFiNetwork>{entry("A", "01", -50, 2412), entry("A", "02", -75, 2437, true), entry("B", "03", -40, 2412)}
            << QStringList{"A 02 -75", "B 03 -40"};
        QTest::newRow("hidden ones stay apart") << QList<WiFiNetwork>{entry("", "01", -70, 2412), entry("", "02", -60, 2412)}
                                                << QStringList{" 02 -60", " 01 -70"};
        // Grouping respects case, so both stay. In sorting, the two names count as equal and keep
        // the order given; a comparison by character code would put "Home" first.
        QTest::newRow("names differing in case are two")
            << QList<WiFiNetwork>{entry("home", "01", -70, 2412), entry("Home", "02", -70, 2412)}
            << QStringList{"home 01 -70", "Home 02 -70"};
        // With equal signals, names are ordered without regard to case. By character code, the
        // capital B would come before the small a.
        QTest::newRow("equal signals by name") << QList<WiFiNetwork>{entry("B", "01", -70, 2412), entry("a", "02", -70, 2412)}
                                               << QStringList{"a 02 -70", "B 01 -70"};
        QTest::newRow("nothing") << QList<WiFiNetwork>{} << QStringList{};
    }
    void distinct()
    {
        QFETCH(QList<WiFiNetwork>, given);
        QFETCH(QStringList, listed);
        QCOMPARE(keys(distinctNetworks(given)), listed);
    }

    void fromAccessPoints()
    {
        ostrel::platform::AccessPointFacts facts;
        facts.path = "/ap/1";
        facts.ssid = "Home";
        facts.hwAddress = "aa:bb:cc:dd:ee:01";
        facts.strength = 75;
        facts.frequency = 5180;
        facts.flags = kPrivacy;
        facts.rsnFlags = kSae | kCcmp;
        ostrel::platform::AccessPointFacts other = facts;
        other.path = "/ap/2";
        other.ssid = QByteArray();
        other.hwAddress = "aa:bb:cc:dd:ee:02";
        // The second argument lists the paths of the connected access points, so only "/ap/1" is
        // marked. Both have strength 75, which gives -100 + 45 = -55 dBm, and the connected one
        // therefore comes first.
        const auto networks = networksFromAccessPoints({facts, other}, {"/ap/1"});
        QCOMPARE(networks.size(), 2);
        QCOMPARE(networks.at(0), WiFiNetwork("Home", "AA:BB:CC:DD:EE:01", -55, 5180, "WPA3", true, 36, false));
        QCOMPARE(networks.at(1), WiFiNetwork("", "AA:BB:CC:DD:EE:02", -55, 5180, "WPA3", false, 36, true));
    }
};

// No application object is created, so the functions tested here must work without an event loop.
QTEST_APPLESS_MAIN(WifiDecodingTest)

#include "tst_wifi_decoding.moc"
