// The pure rules behind NetworkStatus and the status views: connection text,
// display getters, the speed figures, the quality thresholds, and how the
// platform's interfaces map onto connection kinds.
#include <QTest>
#include <cmath>

#include "network/network_rules.h"
#include "network/network_status.h"
#include "platform/connectivity_monitor.h"

using namespace ostrel::network;
using ostrel::platform::ConnectionKind;
using ostrel::platform::ConnectionKinds;
using ostrel::platform::InterfaceFacts;
using Reachability = QNetworkInformation::Reachability;

// The tests feed fixed inputs to free functions and to NetworkRules, and compare the text, level
// or number that comes back. Most come in pairs: a _data function fills a table, then the function
// of the same name runs once per row and fetches the columns by name. NetworkStatus objects are
// built directly with the figures a row needs, so no interface is read and no network is touched.
// The declarations here let the optional and list types travel as table columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(QList<InterfaceFacts>)

namespace {
// Gives the absent value its full type. The row operator deduces the column type from its
// argument, so a bare std::nullopt would not match a std::optional<double> column.
std::optional<double> none() { return std::nullopt; }
} // namespace

class NetworkStatusTest : public QObject
{
    Q_OBJECT
private slots:
    // An empty list and a list with None anywhere in it both read as disconnected, and None wins
    // even beside Wifi. Otherwise the names are joined in list order, with repeats kept.
    void connectionText_data()
    {
        QTest::addColumn<ConnectionKinds>("kinds");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("text");
        using K = ConnectionKind;
        QTest::newRow("empty") << ConnectionKinds{} << false << "No Connection";
        QTest::newRow("none") << ConnectionKinds{K::None} << false << "No Connection";
        QTest::newRow("wifi and none") << ConnectionKinds{K::Wifi, K::None} << false << "No Connection";
        QTest::newRow("wifi + vpn") << ConnectionKinds{K::Wifi, K::Vpn} << true << "WiFi + VPN";
        QTest::newRow("duplicates kept in order")
            << ConnectionKinds{K::Ethernet, K::Vpn, K::Ethernet} << true << "Ethernet + VPN + Ethernet";
        QTest::newRow("every kind") << ConnectionKinds{K::Mobile, K::Bluetooth, K::Other} << true
                                    << "Mobile Data + Bluetooth + Other";
    }

    void connectionText()
    {
        QFETCH(ConnectionKinds, kinds);
        QTEST(isConnectedReading(kinds), "connected");
        QTEST(connectionTypeText(kinds), "text");
    }

    // The unit is chosen before rounding: from 1 Mbps up the text has one decimal, below that the
    // value is multiplied by 1000 and rounded to whole Kbps. So 0.9996 becomes 999.6, then "1000
    // Kbps", and does not move up to "1.0 Mbps".
    void formattedSpeed_data()
    {
        QTest::addColumn<std::optional<double>>("mbps");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << none() << "--";
        QTest::newRow("40") << std::optional(40.0) << "40.0 Mbps";
        QTest::newRow("exactly 1") << std::optional(1.0) << "1.0 Mbps";
        QTest::newRow("0.9996 rounds up to 1000 Kbps") << std::optional(0.9996) << "1000 Kbps";
        QTest::newRow("0.64") << std::optional(0.64) << "640 Kbps";
        QTest::newRow("0.096") << std::optional(0.096) << "96 Kbps";
        QTest::newRow("0.0004") << std::optional(0.0004) << "0 Kbps";
        // 0.0005 Mbps is 0.5 Kbps, which must give 1; rounding halves to even would give 0.
        QTest::newRow("half Kbps away from zero") << std::optional(0.0005) << "1 Kbps";
        // The nearest double to 40.05 lies slightly below it, so printing the stored value with
        // one decimal would give 40.0. The row holds the formatter to the decimal reading, 40.1.
        QTest::newRow("half tenth away from zero") << std::optional(40.05) << "40.1 Mbps";
        QTest::newRow("just under half") << std::optional(40.0499) << "40.0 Mbps";
        QTest::newRow("carry into a new digit") << std::optional(99.96) << "100.0 Mbps";
        QTest::newRow("0") << std::optional(0.0) << "0 Kbps";
        QTest::newRow("large") << std::optional(12345.678) << "12345.7 Mbps";
    }

    void formattedSpeed()
    {
        QFETCH(std::optional<double>, mbps);
        QTEST(formatSpeed(mbps), "text");
        // The status's getters follow the same rule, upload included.
        const NetworkStatus status(true, "WiFi", mbps, mbps, std::nullopt, {});
        QTEST(status.formattedDownloadSpeed(), "text");
        QTEST(status.formattedUploadSpeed(), "text");
    }

    // Zero is a real measurement and prints as "0 ms"; only an absent value gives the dashes,
    // which is also what a default-built status shows.
    void formattedLatency()
    {
        QCOMPARE(formatLatency(std::nullopt), "--");
        QCOMPARE(formatLatency(0), "0 ms");
        QCOMPARE(formatLatency(23), "23 ms");
        QCOMPARE(NetworkStatus().formattedLatency(), "--");
    }

    // The worked examples: bytes in a time, doubled; upload is 0.15 of it.
    void speedFigures_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<std::optional<double>>("download");
        QTest::addColumn<std::optional<double>>("upload");
        // 20,000 bytes are 160,000 bits; over 0.5 s that is 0.32 Mbps, doubled 0.64, and 0.15 of
        // that is 0.096.
        QTest::newRow("20,000 in 500 ms") << qint64(20'000) << qint64(500) << std::optional(0.64) << std::optional(0.096);
        QTest::newRow("5,000,000 in 2 s") << qint64(5'000'000) << qint64(2'000) << std::optional(40.0) << std::optional(6.0);
        // With no bytes or no time the result is absent, not zero, and the upload figure derived
        // from it is absent too. The second case would otherwise divide by zero.
        QTest::newRow("no bytes") << qint64(0) << qint64(500) << none() << none();
        QTest::newRow("no time") << qint64(20'000) << qint64(0) << none() << none();
    }

    void speedFigures()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, ms);
        QFETCH(std::optional<double>, download);
        QFETCH(std::optional<double>, upload);
        const auto measured = downloadSpeedFrom(bytes, ms);
        // Presence is compared first: a mismatch ends the test here, so the dereferences below
        // never meet an empty optional.
        QCOMPARE(measured.has_value(), download.has_value());
        QCOMPARE(uploadSpeedFrom(measured).has_value(), upload.has_value());
        if (download) {
            QCOMPARE(*measured, *download);
            QCOMPARE(*uploadSpeedFrom(measured), *upload);
        }
    }

    // Label and level have separate thresholds. The label changes at 100, 25, 10 and 1 Mbps, the
    // level at 50, 25 and 10, so 60 and 30 are both "Fast" but differ in level. The fraction is
    // the speed over 100, capped at 1: 24.9 gives 0.249 and 150 gives 1.0.
    void quality_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<std::optional<double>>("mbps");
        QTest::addColumn<QString>("label");
        QTest::addColumn<ostrel::levels::Level>("level");
        QTest::addColumn<double>("fraction");
        using namespace ostrel::levels;
        // Being disconnected replaces only the label; level and fraction still follow the speed
        // the status holds.
        QTest::newRow("disconnected") << false << std::optional(60.0) << "No connection" << QualityBest << 0.6;
        QTest::newRow("measuring") << true << none() << "Measuring..." << QualityPoor << 0.0;
        QTest::newRow("150") << true << std::optional(150.0) << "Very Fast" << QualityBest << 1.0;
        QTest::newRow("100") << true << std::optional(100.0) << "Very Fast" << QualityBest << 1.0;
        QTest::newRow("60") << true << std::optional(60.0) << "Fast" << QualityBest << 0.6;
        QTest::newRow("50") << true << std::optional(50.0) << "Fast" << QualityBest << 0.5;
        QTest::newRow("30") << true << std::optional(30.0) << "Fast" << QualityGood << 0.3;
        QTest::newRow("25") << true << std::optional(25.0) << "Fast" << QualityGood << 0.25;
        QTest::newRow("24.9") << true << std::optional(24.9) << "Good" << QualityFair << 0.249;
        QTest::newRow("10") << true << std::optional(10.0) << "Good" << QualityFair << 0.1;
        QTest::newRow("5") << true << std::optional(5.0) << "Moderate" << QualityPoor << 0.05;
        QTest::newRow("1") << true << std::optional(1.0) << "Moderate" << QualityPoor << 0.01;
        QTest::newRow("0.5") << true << std::optional(0.5) << "Slow" << QualityPoor << 0.005;
    }

    void quality()
    {
        QFETCH(bool, connected);
        QFETCH(std::optional<double>, mbps);
        const NetworkStatus status(connected, "WiFi", mbps, uploadSpeedFrom(mbps), std::nullopt, {});
        QTEST(NetworkRules::qualityLabel(status), "label");
        QTEST(NetworkRules::qualityLevel(QVariant::fromValue(status)), "level");
        QTEST(NetworkRules::qualityFraction(status), "fraction");
    }

    // A view without a status yet draws the bar at the poorest level.
    void qualityWithoutStatus()
    {
        // Neither an invalid QVariant nor one holding a null pointer contains a status, and both
        // must fall back to the same level.
        QCOMPARE(NetworkRules::qualityLevel(QVariant()), ostrel::levels::QualityPoor);
        QCOMPARE(NetworkRules::qualityLevel(QVariant::fromValue(nullptr)), ostrel::levels::QualityPoor);
    }

    // The facts are name, type and two flags; the third value is false only for wlan1, the fourth
    // true only for the loopback. Names have to count as well as types: docker0, wwan0 and bnep0
    // carry the same Ethernet type as eth0 but map differently.
    void interfaceMapping_data()
    {
        QTest::addColumn<Reachability>("reachability");
        QTest::addColumn<QList<InterfaceFacts>>("interfaces");
        QTest::addColumn<ConnectionKinds>("kinds");
        using K = ConnectionKind;
        using I = QNetworkInterface;
        const InterfaceFacts lo{"lo", I::Loopback, true, true};
        const InterfaceFacts eth{"eth0", I::Ethernet, true, false};
        const InterfaceFacts wlan{"wlan0", I::Wifi, true, false};
        const InterfaceFacts wlanDown{"wlan1", I::Wifi, false, false};
        const InterfaceFacts docker{"docker0", I::Ethernet, true, false};
        const InterfaceFacts bridge{"br0", I::Virtual, true, false};
        const InterfaceFacts tun{"tun0", I::Unknown, true, false};
        const InterfaceFacts wg{"wg0", I::Virtual, true, false};
        const InterfaceFacts wwan{"wwan0", I::Ethernet, true, false};
        const InterfaceFacts bnep{"bnep0", I::Ethernet, true, false};
        // The loopback never counts as a connection. Alone it gives an empty list when
        // reachability is unknown, but Other when the platform reports being online, since
        // something must carry that.
        QTest::newRow("loopback only") << Reachability::Unknown << QList{lo} << ConnectionKinds{};
        QTest::newRow("loopback only, online") << Reachability::Online << QList{lo} << ConnectionKinds{K::Other};
        // Disconnected overrides the interface list, even with eth0 present.
        QTest::newRow("disconnected despite a link") << Reachability::Disconnected << QList{lo, eth} << ConnectionKinds{K::None};
        QTest::newRow("ethernet, medium unknown") << Reachability::Online << QList{lo, eth} << ConnectionKinds{K::Ethernet};
        QTest::newRow("no backend") << Reachability::Unknown << QList{eth} << ConnectionKinds{K::Ethernet};
        // wlan1 is dropped for its false flag. tun0 and wg0 have different types, yet each adds
        // its own Vpn entry, in interface order.
        QTest::newRow("wifi and vpn in order") << Reachability::Site << QList{wlan, wlanDown, tun, wg}
                                               << ConnectionKinds{K::Wifi, K::Vpn, K::Vpn};
        // br0 and wg0 are both Virtual, but only the bridge is left out.
        QTest::newRow("local bridges lead nowhere") << Reachability::Local << QList{docker, bridge, eth}
                                                    << ConnectionKinds{K::Ethernet};
        QTest::newRow("modem and bluetooth") << Reachability::Online << QList{wwan, bnep}
                                             << ConnectionKinds{K::Mobile, K::Bluetooth};
    }

    void interfaceMapping()
    {
        QFETCH(Reachability, reachability);
        QFETCH(QList<InterfaceFacts>, interfaces);
        QTEST(ostrel::platform::connectionKindsFrom(reachability, interfaces), "kinds");
    }
};

// No application object is created, which is enough because no test here waits for events.
QTEST_APPLESS_MAIN(NetworkStatusTest)
#include "tst_network_status.moc"
