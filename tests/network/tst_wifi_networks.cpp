// The network screen's pure rules: band and signal texts, dates, the "Last
// Checked" and speed-test texts, and the add-network form rules.
#include <QTest>

#include "network/wifi_networks.h"

using namespace ostrel::network;

namespace {

// A fixed moment instead of the current time keeps the list the same on each run. name() uses it
// as the set of networks already saved.
QList<SavedWiFiNetwork> samples()
{
    return sampleSavedNetworks(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
}

// QString's own fill constructor repeats a single UTF-16 unit, and an emoji takes two, so longer
// pieces are repeated by hand.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// The rules under test are plain functions from values to texts, levels or lists, which is why
// nearly every slot is a table of rows with a short check. The sample lists are compared in full
// or by name, and the form rules return an error text that is empty when the input is accepted.
class WiFiNetworksTest : public QObject
{
    Q_OBJECT

private slots:
    void band_data()
    {
        QTest::addColumn<int>("mhz");
        QTest::addColumn<QString>("band");
        // 2412 and 5745 are ordinary values; 4999 and 5000 mark the border, with 5000 already in
        // the upper band.
        QTest::newRow("2412") << 2412 << "2.4 GHz";
        QTest::newRow("4999") << 4999 << "2.4 GHz";
        QTest::newRow("5000") << 5000 << "5 GHz";
        QTest::newRow("5745") << 5745 << "5 GHz";
    }
    void band()
    {
        QFETCH(int, mhz);
        QTEST(bandText(mhz), "band");
    }

    void signalRules_data()
    {
        // The rows sit in pairs on both sides of each step, and a step belongs to the better
        // level: -50 is still 4, -51 is 3. Icon and gauge are coarser, so levels 4 and 3 share
        // both, and levels 1 and 0 share a gauge.
        QTest::addColumn<int>("dbm");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<ostrel::levels::Level>("gauge");
        using namespace ostrel::levels;
        const Level strong = GaugeGood, fair = GaugeWarning, weak = GaugeCritical;
        QTest::newRow("-45") << -45 << 4 << "Excellent" << "signal_wifi_4_bar" << strong;
        QTest::newRow("-50") << -50 << 4 << "Excellent" << "signal_wifi_4_bar" << strong;
        QTest::newRow("-51") << -51 << 3 << "Good" << "signal_wifi_4_bar" << strong;
        QTest::newRow("-60") << -60 << 3 << "Good" << "signal_wifi_4_bar" << strong;
        QTest::newRow("-61") << -61 << 2 << "Fair" << "network_wifi_3_bar" << fair;
        QTest::newRow("-70") << -70 << 2 << "Fair" << "network_wifi_3_bar" << fair;
        QTest::newRow("-71") << -71 << 1 << "Weak" << "network_wifi_2_bar" << weak;
        QTest::newRow("-80") << -80 << 1 << "Weak" << "network_wifi_2_bar" << weak;
        QTest::newRow("-81") << -81 << 0 << "Very Weak" << "signal_wifi_0_bar" << weak;
        QTest::newRow("-82") << -82 << 0 << "Very Weak" << "signal_wifi_0_bar" << weak;
    }
    void signalRules()
    {
        QFETCH(int, dbm);
        QFETCH(int, level);
        // The quality text is worked out from dBm, icon and gauge from the level. A wrong level
        // ends the row here, so later failures point at the lookup itself.
        QCOMPARE(signalLevel(dbm), level);
        QTEST(signalQuality(dbm), "quality");
        QTEST(signalIconName(level), "icon");
        QTEST(signalStrengthLevel(level), "gauge");
    }

    void date_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 January 2025") << QDate(2025, 1, 1) << "1/1/2025";
        QTest::newRow("5 March 2025") << QDate(2025, 3, 5) << "5/3/2025";
        QTest::newRow("31 December 2024") << QDate(2024, 12, 31) << "31/12/2024";
        // Only the year is padded, to four digits; day and month are written without leading
        // zeros.
        QTest::newRow("year 999") << QDate(999, 7, 4) << "4/7/0999";
        // A null date gives empty text, so a caller can show the result without checking the date
        // first.
        QTest::newRow("invalid") << QDate() << "";
    }
    void date()
    {
        QFETCH(QDate, date);
        QTEST(formatDate(date), "text");
    }

    void lastChecked_data()
    {
        QTest::addColumn<QDateTime>("at");
        // QDateTime resolves only milliseconds, so the microseconds beyond them come separately:
        // 123 ms and 456 give ".123456". A zero is left out, while a 1 is padded to "001" so that
        // its digits keep their place.
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<QString>("text");
        const QDateTime at(QDate(2025, 3, 1), QTime(14, 5, 9, 123));
        QTest::newRow("with microseconds") << at << 456 << "Last Checked: 2025-03-01 14:05:09.123456";
        QTest::newRow("microseconds zero") << QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 120)) << 0
                                           << "Last Checked: 2025-03-01 14:05:09.120";
        QTest::newRow("one microsecond") << at << 1 << "Last Checked: 2025-03-01 14:05:09.123001";
        QTest::newRow("small hours, no millis") << QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0)) << 0
                                                << "Last Checked: 2025-01-02 00:00:00.000";
    }
    void lastChecked()
    {
        QFETCH(QDateTime, at);
        QFETCH(int, microseconds);
        QTEST(lastCheckedText(at, microseconds), "text");
    }

    void speedMessage_data()
    {
        // The cells have to match the column type exactly, hence std::optional(0.64) and the typed
        // empty values instead of bare numbers or nullopt.
        QTest::addColumn<std::optional<double>>("mbps");
        QTest::addColumn<std::optional<int>>("latency");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.64 and 23") << std::optional(0.64) << std::optional(23) << "Speed: 0.6 Mbps | Latency: 23 ms";
        QTest::newRow("no figures") << std::optional<double>() << std::optional<int>()
                                    << "Speed: -- Mbps | Latency: -- ms";
        // A latency of 0 is a measured value and is printed. Only an empty optional becomes "--",
        // and each figure is judged on its own.
        QTest::newRow("40 and 0") << std::optional(40.0) << std::optional(0) << "Speed: 40.0 Mbps | Latency: 0 ms";
        // 0.05 lies halfway between the two nearest one-decimal texts and has to give 0.1, not
        // 0.0.
        QTest::newRow("half rounds up") << std::optional(0.05) << std::optional<int>()
                                        << "Speed: 0.1 Mbps | Latency: -- ms";
        QTest::newRow("latency only") << std::optional<double>() << std::optional(12)
                                      << "Speed: -- Mbps | Latency: 12 ms";
    }
    void speedMessage()
    {
        QFETCH(std::optional<double>, mbps);
        QFETCH(std::optional<int>, latency);
        QTEST(speedTestMessage(mbps, latency), "text");
    }

    void scanResult()
    {
        const QList<WiFiNetwork> networks = simulatedScanResult();
        QCOMPARE(networks.size(), 6);
        QStringList names;
        for (const WiFiNetwork &network : networks)
            names.append(network.ssid());
        // The order is part of the expected result. The parentheses around the braced list keep
        // the macro from splitting it at its commas.
        QCOMPARE(names, QStringList({"Home_Network_5G", "Neighbor_WiFi", "Office_WiFi", "Guest_Network",
                                     "IoT_Devices", "Hidden_Network"}));
        QCOMPARE(networks[0], WiFiNetwork("Home_Network_5G", "AA:BB:CC:DD:EE:01", -45, 5180, "WPA3", true, 36, false));
        // The hidden flag is stored beside a name that is not empty, so code that handles these
        // entries cannot take an empty SSID as the sign of a hidden network.
        QCOMPARE(networks[5], WiFiNetwork("Hidden_Network", "AA:BB:CC:DD:EE:06", -82, 5745, "WPA3", false, 149, true));
        // The hidden entry copies with its stored name.
        QCOMPARE(networkDetailsText(networks[5]),
                 "SSID: Hidden_Network\nBSSID: AA:BB:CC:DD:EE:06\nSecurity: WPA3\nChannel: 149");
    }

    void savedSamples()
    {
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        const QList<SavedWiFiNetwork> saved = sampleSavedNetworks(now);
        QCOMPARE(saved.size(), 3);
        // The dates are counted back from the moment passed in: 30 days before 5 March 2025 is 3
        // February 2025.
        QCOMPARE(saved[0], SavedWiFiNetwork("Home_Network_5G", "TinGardenBox904?", "WPA3", "5 GHz", now.addDays(-30), true));
        QCOMPARE(saved[1], SavedWiFiNetwork("Office_WiFi", "BellRoad7315$", "WPA2-Enterprise", "2.4 GHz", now.addDays(-90), true));
        QCOMPARE(saved[2], SavedWiFiNetwork("CoffeeShop_Guest", "walnut7183", "WPA2", "2.4 GHz", now.addDays(-7), false));
        QVERIFY(findSavedNetwork(saved, "Office_WiFi"));
        // The lookup is case-sensitive, which agrees with networkNameError() accepting
        // "office_wifi" as a new name in name_data().
        QVERIFY(!findSavedNetwork(saved, "office_wifi"));
        QVERIFY(!findSavedNetwork(saved, "Neighbor_WiFi"));
    }

    void choices()
    {
        // These lists are compared with their order, so moving a choice fails the test as surely
        // as removing one.
        QCOMPARE(securityChoices(), QStringList({"Open", "WEP", "WPA", "WPA2", "WPA3", "WPA2-Enterprise"}));
        QCOMPARE(bandChoices(), QStringList({"2.4 GHz", "5 GHz", "Auto"}));
    }

    void masked_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("bullets");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("ten") << "walnut7183" << 10;
        QTest::newRow("markup") << "<b>x</b>" << 8;
        // One bullet stands for one character, not one UTF-16 unit: two emoji take four units but
        // show two bullets. networkPasswordError() counts units instead.
        QTest::newRow("two emoji") << QString::fromUtf8("\U0001F600\U0001F600") << 2;
    }
    void masked()
    {
        QFETCH(QString, password);
        QFETCH(int, bullets);
        QCOMPARE(maskedPassword(password), QString(bullets, QChar(0x2022)));
    }

    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << "Please enter network name";
        QTest::newRow("only spaces") << "   " << "Please enter network name";
        QTest::newRow("tab and newline") << "\t\n" << "Please enter network name";
        QTest::newRow("saved name") << "Office_WiFi" << "Network already exists";
        // Spaces around the name are ignored before it is compared with the saved ones, and a name
        // of nothing but white space counts as empty.
        QTest::newRow("saved name with spaces") << "  Office_WiFi " << "Network already exists";
        QTest::newRow("other case") << "office_wifi" << "";
        QTest::newRow("new name") << "Library" << "";
        QTest::newRow("markup") << "<b>x</b>" << "";
        QTest::newRow("emoji") << QString::fromUtf8("Caf\u00e9 \U0001F600") << "";
        QTest::newRow("right to left") << QString::fromUtf8("\u05e8\u05e9\u05ea") << "";
        // The rule sets no upper limit on length that 300 characters would reach.
        QTest::newRow("300 characters") << QString(300, 'n') << "";
    }
    void name()
    {
        QFETCH(QString, name);
        QTEST(networkNameError(name, samples()), "error");
    }

    void password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("error");
        const QString required = "Password required for secured networks";
        const QString tooShort = "Password must be at least 8 characters";
        // An empty password is judged first: required for secured networks, accepted for "Open".
        // Once something is typed, the minimum of 8 applies to "Open" too, so five letters are
        // refused there.
        QTest::newRow("WPA2 empty") << "" << "WPA2" << required;
        QTest::newRow("WEP empty") << "" << "WEP" << required;
        QTest::newRow("Open empty") << "" << "Open" << "";
        QTest::newRow("Open 5") << "abcde" << "Open" << tooShort;
        QTest::newRow("WPA2 7") << "abcdefg" << "WPA2" << tooShort;
        QTest::newRow("WPA2 8") << "abcdefgh" << "WPA2" << "";
        // Unlike names, passwords are not trimmed: eight spaces are eight characters and pass.
        QTest::newRow("spaces count") << "        " << "WPA3" << "";
        QTest::newRow("markup") << "<b>x</b>" << "WPA2" << "";
        // The field counts UTF-16 units: three emoji make six.
        QTest::newRow("3 emoji") << repeated(QString::fromUtf8("\U0001F600"), 3) << "WPA2" << tooShort;
        // Four emoji make 4 x 2 = 8 units, exactly the minimum.
        QTest::newRow("4 emoji") << repeated(QString::fromUtf8("\U0001F600"), 4) << "WPA2" << "";
        QTest::newRow("8 emoji") << repeated(QString::fromUtf8("\U0001F600"), 8) << "WPA2" << "";
        QTest::newRow("right to left 8") << QString::fromUtf8("\u05e8\u05e9\u05ea\u05e8\u05e9\u05ea\u05e8\u05e9")
                                         << "WPA2" << "";
    }
    void password()
    {
        QFETCH(QString, password);
        QFETCH(QString, security);
        QTEST(networkPasswordError(password, security), "error");
    }
};

// This variant creates a core application without any GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(WiFiNetworksTest)
#include "tst_wifi_networks.moc"
