// The Saved tab over the system's Wi-Fi profiles: python3-dbusmock's
// NetworkManager on a private system bus this test starts. The list and its
// changes made elsewhere, forgetting, adding (a hidden network), auto-connect,
// showing a password, and connecting to a saved, a new and an open network
// with each way it can end. Without NetworkManager the samples stay.
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/app_clock.h"
#include "network/network_manager_wifi_source.h"
#include "network/network_status_page_state.h"
#include "network_manager_mock.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel;
using namespace ostrel::network;
using namespace std::chrono_literals;
using testing::NetworkManagerMock;

namespace {

// The limits depend on each other. A call may take 4000 ms, well above the 0.4 s delay in
// forgetRefusedLate(), and a connection attempt 1500 ms, well above the 300 ms connects() waits
// before it reports a failure. kWaitMs exceeds the sum of both, 5500 ms, so the tests outwait
// either limit.
constexpr std::chrono::milliseconds kCallTimeout{4000};
constexpr std::chrono::milliseconds kConnectLimit{1500};
constexpr int kWaitMs = 8000;
constexpr uint kWpa2Psk = 0x100; // the flags the template maps to a profile
// The device state, and below it the two reasons, that setDeviceState() announces to end a pending
// activation.
constexpr uint kDeviceFailed = 120;
constexpr uint kNoSecrets = 7;
constexpr uint kSsidNotFound = 53;

const QString kManager = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kProfileInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");

// Activations that stay "activating" until the test says how they end.
const QString kPendingActivate = QStringLiteral(
    "ret = objects['/org/freedesktop'].AddActiveConnection([args[1]], args[0], args[2], "
    "'Pending' + str(len(objects)), dbus.UInt32(1))");
// Makes the profile first and then an active connection on it, returning both paths to match the
// method's "oo" signature. The name uses the number of objects on the mock, which grows with each
// addition, so that names do not repeat.
const QString kPendingAddAndActivate = QStringLiteral(
    "conn = objects['/org/freedesktop/NetworkManager/Settings'].SettingsAddConnection(args[0])\n"
    "ret = (conn, objects['/org/freedesktop'].AddActiveConnection([args[1]], conn, args[2], "
    "'Pending' + str(len(objects)), dbus.UInt32(1)))");
// A single Python statement, so it can serve as a whole method body or follow other lines, as in
// forgetRefusedLate().
const QString kRefuse = QStringLiteral(
    "raise dbus.exceptions.DBusException('Not authorized', name='org.freedesktop.NetworkManager.PermissionDenied')");

// Builds the nested settings map of a Wi-Fi profile. An empty `keyManagement` leaves out the
// security section altogether, and the list shows such a profile as "Open". The SSID goes in as
// raw bytes because it need not be valid UTF-8; only the readable id is decoded.
NetworkManagerMock::Settings wifiProfile(const QByteArray &ssid, const QString &keyManagement, bool autoConnect = true)
{
    NetworkManagerMock::Settings settings;
    settings["connection"] = QVariantMap{{"id", QString::fromUtf8(ssid)},
                                         {"type", "802-11-wireless"},
                                         {"autoconnect", autoConnect}};
    settings["802-11-wireless"] = QVariantMap{{"ssid", ssid}, {"mode", "infrastructure"}};
    if (!keyManagement.isEmpty())
        settings["802-11-wireless-security"] = QVariantMap{{"key-mgmt", keyManagement}};
    return settings;
}

// Keeps the list's order, so comparing with the result also checks the order of the entries.
QStringList names(const QList<SavedWiFiNetwork> &saved)
{
    QStringList result;
    for (const SavedWiFiNetwork &entry : saved)
        result.append(entry.ssid());
    return result;
}

} // namespace

// The private bus lives as long as the test object and is shared by all tests. The mock, the
// services and the screen's state belong to one test: init() makes the services, startMock() and
// openScreen() the rest, and cleanup() takes them down.
class NetworkManagerProfilesTest : public QObject
{
    Q_OBJECT

    testing::PrivateSystemBus m_systemBus;
    std::unique_ptr<NetworkManagerMock> m_mock;
    std::unique_ptr<testing::TestServices> m_services;
    std::unique_ptr<NetworkStatusPageState> m_state;
    // Texts the snack bar has shown since init(), filled by the connection made there.
    // sawMessage() searches it, so a message counts even if it was replaced before the test asked
    // for it.
    QStringList m_messages;
    // Lines the Wi-Fi source reports through the diagnostic output set in openScreen().
    QStringList m_diagnostics;

    QDBusConnection bus() const { return QDBusConnection::systemBus(); }
    NetworkManagerMock &mock() { return *m_mock; }

    // Called by the tests themselves and not by init(), because samplesWithoutNetworkManager()
    // needs a bus on which NetworkManager's name has no owner.
    void startMock()
    {
        m_mock = std::make_unique<NetworkManagerMock>(m_systemBus.address(), bus());
        QString error;
        QVERIFY2(m_mock->start(&error), qPrintable(error));
    }

    // The screen's state over NetworkManager, with the saved list read.
    void openScreen(bool expectProfiles = true)
    {
        // The source is fully set up before it is moved into the services, since `source` is empty
        // after the move. The state is given the services only after that, so it finds this source
        // in them.
        auto source = std::make_unique<NetworkManagerWifiSource>(
            platform::NetworkManagerClient(QDBusConnection::systemBus(), kCallTimeout));
        source->setDiagnosticOutput([this](const QString &line) { m_diagnostics.append(line); });
        source->profiles()->setConnectTimeLimit(kConnectLimit);
        m_services->setWifi(std::move(source));
        m_state = std::make_unique<NetworkStatusPageState>();
        m_state->useServices(**m_services);
        m_state->loadSavedNetworks();
        // The profiles are read over D-Bus while the event loop runs, so the list can only be
        // judged once loading has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!m_state->savedLoading(), kWaitMs);
        // When profiles are expected, the list must not be the built-in samples; without
        // NetworkManager it must be.
        QCOMPARE(m_state->savedSimulated(), !expectProfiles);
    }

    // Waits until `text` was shown, letting queued messages through.
    bool sawMessage(const QString &text)
    {
        SnackBar &bar = *(*m_services)->snackBar;
        return QTest::qWaitFor(
            [&] {
                if (m_messages.contains(text))
                    return true;
                // While messages are queued, the current one is dismissed and the clock moved just
                // past the gap, so that the next can appear and be recorded. With nothing queued
                // the bar is left as it is and the wait goes on.
                if (bar.pending() > 0) {
                    bar.dismiss();
                    (*m_services)->clock->advance(SnackBar::kGap + 1ms);
                }
                return m_messages.contains(text);
            },
            kWaitMs);
    }

    // The first saved entry with this name, or null when the list has none. Conditions that are
    // polled while the list may change test for null before reading a field.
    const SavedWiFiNetwork *entry(const QString &ssid) const
    {
        for (const SavedWiFiNetwork &saved : m_state->savedNetworks()) {
            if (saved.ssid() == ssid)
                return &saved;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record signal arguments whose type is registered.
        qRegisterMetaType<WiFiNetwork>();
        testing::prepareTestProcess(*qGuiApp);
        QString error;
        QVERIFY2(m_systemBus.start(&error), qPrintable(error));
        // Must come before the first use of systemBus(): the variable is read when the connection
        // is opened, and Qt keeps that connection afterwards. The next line is what opens it.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address().toUtf8());
        QVERIFY2(bus().isConnected(), qPrintable(bus().lastError().message()));
    }

    void init()
    {
        // The test object is the same for all tests, so texts left from the previous one would
        // satisfy sawMessage().
        m_messages.clear();
        m_diagnostics.clear();
        m_services = std::make_unique<testing::TestServices>();
        (*m_services)->clock->setManual(true);
        // Records each text as it becomes current. A change that leaves the bar empty adds
        // nothing, hence the isShowing() check.
        connect((*m_services)->snackBar, &SnackBar::currentChanged, this, [this] {
            SnackBar &bar = *(*m_services)->snackBar;
            if (bar.isShowing())
                m_messages.append(bar.text());
        });
    }

    void cleanup()
    {
        // The state uses the services, so it goes first and they go last. The mock's error is read
        // in between, while the mock still exists.
        m_state.reset();
        // Calls to the mock return no success flag to the test, so one that failed unnoticed comes
        // to light here. The pointer is null in tests that start no mock.
        if (m_mock)
            QVERIFY2(m_mock->firstError().isEmpty(), qPrintable(m_mock->firstError()));
        // Ends this test's mock, so that the next test begins without its profiles and devices.
        m_mock.reset();
        m_services.reset();
    }

    // Wi-Fi profiles only, with what the list shows of each; no secret read.
    void listsTheWifiProfiles()
    {
        startMock();
        // This profile carries the values checked on the entry further down: "sae" is shown as
        // WPA3, band "a" as 5 GHz, and the timestamp in seconds becomes savedAt().
        NetworkManagerMock::Settings used = wifiProfile("Home", "sae", false);
        used["connection"].insert("timestamp", quint64(1735732800));
        used["802-11-wireless"].insert("band", "a");
        const QString home = mock().addProfile(used);
        mock().addProfile(wifiProfile("Cafe", ""));
        NetworkManagerMock::Settings hidden = wifiProfile("Lab", "wpa-psk");
        hidden["802-11-wireless"].insert("hidden", true);
        mock().addProfile(hidden);
        // 32 bytes is the longest SSID Wi-Fi allows. None of these bytes is valid UTF-8, so the
        // name is expected as 32 replacement characters.
        mock().addProfile(wifiProfile(QByteArray(32, '\xff'), "wpa-psk"));
        // The length is given so that exactly four bytes are taken. The last one starts a UTF-8
        // sequence that never continues, so it shows as one replacement character after "caf".
        mock().addProfile(wifiProfile(QByteArray("caf\xe9", 4), "wpa-psk"));
        // The one profile that is not Wi-Fi: six are added and five are expected in the list.
        NetworkManagerMock::Settings wired;
        wired["connection"] = QVariantMap{{"id", "Wired"}, {"type", "802-3-ethernet"}};
        wired["802-3-ethernet"] = QVariantMap{{"mtu", 1500u}};
        mock().addProfile(wired);
        openScreen();

        QCOMPARE(names(m_state->savedNetworks()),
                 QStringList({"Home", "Cafe", "Lab", QString(32, QChar(0xFFFD)), QString("caf") + QChar(0xFFFD)}));
        const SavedWiFiNetwork *first = entry("Home");
        QVERIFY(first && entry("Cafe") && entry("Lab"));
        QCOMPARE(first->security(), "WPA3");
        QCOMPARE(first->frequency(), "5 GHz");
        QVERIFY(!first->autoConnect());
        QCOMPARE(first->savedAt(), QDateTime::fromSecsSinceEpoch(1735732800));
        QCOMPARE(first->profilePath(), home);
        QCOMPARE(entry("Cafe")->security(), "Open");
        QVERIFY(entry("Lab")->isHidden());
        // Goes over all the mock's profiles, the wired one included: opening the screen must not
        // ask for the password of any.
        for (const QString &path : mock().profilePaths())
            QCOMPARE(mock().callCount(path, "GetSecrets"), 0);
    }

    void listsFiveHundredProfiles()
    {
        startMock();
        for (int i = 0; i < 500; ++i)
            mock().addProfile(wifiProfile(QByteArray("net-") + QByteArray::number(i), "wpa-psk", false));
        openScreen();
        QCOMPARE(m_state->savedNetworks().size(), 500);
        // With the size checked above, the last name shows that a long list is neither cut short
        // nor reordered.
        QCOMPARE(m_state->savedNetworks().last().ssid(), "net-499");
    }

    // Additions, changes and removals made elsewhere while the screen is open.
    void followsChangesMadeElsewhere()
    {
        startMock();
        const QString home = mock().addProfile(wifiProfile("Home", "wpa-psk"));
        openScreen();
        // Created after the list was read, so it counts only the changes that follow.
        QSignalSpy changed(m_state.get(), &NetworkStatusPageState::savedNetworksChanged);

        const QString cafe = mock().addProfile(wifiProfile("Cafe", "wpa-psk"));
        QTRY_COMPARE_WITH_TIMEOUT(names(m_state->savedNetworks()), QStringList({"Home", "Cafe"}), kWaitMs);

        // An update replaces the whole profile, so the current settings are read, changed and sent
        // back complete. A map with only the two new values would lose the SSID.
        NetworkManagerMock::Settings update = mock().profileSettings(home);
        update["connection"].insert("autoconnect", false);
        update["802-11-wireless"].insert("band", "bg");
        mock().updateProfile(home, update);
        QTRY_VERIFY_WITH_TIMEOUT(entry("Home") && !entry("Home")->autoConnect(), kWaitMs);
        // Needs no wait of its own: both values came in the same update, and "bg" is shown as 2.4
        // GHz.
        QCOMPARE(entry("Home")->frequency(), "2.4 GHz");

        mock().deleteProfile(cafe);
        QTRY_COMPARE_WITH_TIMEOUT(names(m_state->savedNetworks()), QStringList({"Home"}), kWaitMs);

        // A closed screen follows nothing more.
        m_state->close();
        // Counted after close(), so a signal sent while closing does not matter.
        const int before = changed.size();
        mock().addProfile(wifiProfile("Later", "wpa-psk"));
        // That nothing happens cannot be polled for, so a fixed time is given for a signal to
        // arrive.
        QTest::qWait(300);
        QCOMPARE(changed.size(), before);
    }

    void forgetDeletesTheProfile()
    {
        startMock();
        mock().addProfile(wifiProfile("Home", "wpa-psk"));
        const QString cafe = mock().addProfile(wifiProfile("Cafe", "wpa-psk"));
        openScreen();
        // Place and name must both match. Cafe is at place 1, so asking for Home there is turned
        // down and nothing is deleted, which protects a user whose list has shifted.
        QVERIFY(!m_state->forgetSavedNetwork(1, "Home")); // not the entry at that place
        QVERIFY(m_state->forgetSavedNetwork(1, "Cafe"));
        QVERIFY(sawMessage("Network forgotten"));
        QVERIFY(!mock().profilePaths().contains(cafe));
        QCOMPARE(names(m_state->savedNetworks()), QStringList({"Home"}));
    }

    // A bus that refuses Delete after a while: the list stays, the user is told.
    void forgetRefusedLate()
    {
        startMock();
        const QString home = mock().addProfile(wifiProfile("Home", "wpa-psk"));
        // The sleep makes the refusal arrive well after the request, yet within the call timeout,
        // so it is the refusal and not a timeout that gets reported.
        mock().setMethod(home, kProfileInterface, "Delete", "", "", "time.sleep(0.4)\n" + kRefuse);
        openScreen();
        // True only means that the request was made; the outcome comes later as a message.
        QVERIFY(m_state->forgetSavedNetwork(0, "Home"));
        QVERIFY(sawMessage("The system refused the change"));
        // Success must not be announced before the system has answered.
        QVERIFY(!m_messages.contains("Network forgotten"));
        QCOMPARE(names(m_state->savedNetworks()), QStringList({"Home"}));
        QVERIFY(mock().profilePaths().contains(home));
    }

    void addsAHiddenNetwork()
    {
        startMock();
        openScreen();
        // The spaces around the name are dropped before it is stored. The last two arguments are
        // auto-connect, off, and hidden, on; the checks below look for both in the profile, with
        // WPA2 as "wpa-psk" and 5 GHz as band "a".
        QVERIFY(m_state->saveNetwork("  Lab  ", "password123", "WPA2", "5 GHz", false, true));
        QVERIFY(sawMessage("Network \"Lab\" added successfully"));
        QTRY_COMPARE_WITH_TIMEOUT(names(m_state->savedNetworks()), QStringList({"Lab"}), kWaitMs);
        // The system chooses the path of a new profile, so it is taken from the list once the
        // entry has appeared there.
        const QString path = m_state->savedNetworks().constFirst().profilePath();
        const NetworkManagerMock::Settings settings = mock().profileSettings(path);
        QCOMPARE(settings["802-11-wireless"].value("ssid").toByteArray(), QByteArray("Lab"));
        QCOMPARE(settings["802-11-wireless"].value("hidden").toBool(), true);
        QCOMPARE(settings["802-11-wireless"].value("band").toString(), "a");
        QCOMPARE(settings["802-11-wireless-security"].value("key-mgmt").toString(), "wpa-psk");
        QCOMPARE(settings["connection"].value("autoconnect").toBool(), false);
        QVERIFY(entry("Lab") && entry("Lab")->isHidden());
        // The form's rules still hold: the name exists now.
        QVERIFY(!m_state->saveNetwork("Lab", "password123", "WPA2", "Auto", true, false));

        // Auto-connect changes update the profile, and the list follows.
        m_state->setAutoConnect(*entry("Lab"), true);
        QTRY_VERIFY_WITH_TIMEOUT(entry("Lab")->autoConnect(), kWaitMs);
        QCOMPARE(mock().profileSettings(path)["connection"].value("autoconnect").toBool(), true);
    }

    void showsAPasswordOnRequestOnly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected"); // "" when refused
        // 16 digits four times over make 64, the length of a raw WPA key in hex. It must be shown
        // unchanged, like a passphrase.
        const QString hex64 = QString("0123456789abcdef").repeated(4);
        QTest::newRow("given") << "ret = {'802-11-wireless-security': {'psk': 'walnut7183'}}" << "walnut7183";
        QTest::newRow("64 hex digits") << "ret = {'802-11-wireless-security': {'psk': '" + hex64 + "'}}" << hex64;
        QTest::newRow("refused")
            << "raise dbus.exceptions.DBusException('no', name='org.freedesktop.NetworkManager.AgentManager.NoSecrets')"
            << "";
        // Here the call succeeds but the reply holds no "psk". The user is told the same as after
        // a refusal, and no empty password is shown.
        QTest::newRow("none held") << "ret = {'802-11-wireless-security': {'key-mgmt': 'wpa-psk'}}" << "";
    }

    void showsAPasswordOnRequestOnly()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        startMock();
        const QString home = mock().addProfile(wifiProfile("Home", "wpa-psk"));
        // Replaces the method on this one profile with the row's Python code: it takes the name of
        // a settings section and returns nested maps.
        mock().setMethod(home, kProfileInterface, "GetSecrets", "s", "a{sa{sv}}", code);
        openScreen();
        QSignalSpy revealed(m_state.get(), &NetworkStatusPageState::passwordRevealed);
        QSignalSpy refused(m_state.get(), &NetworkStatusPageState::passwordRefused);
        QVERIFY(entry("Home"));
        m_state->revealPassword(*entry("Home"));
        // Waits for either outcome, and exactly one of the two signals may come.
        QTRY_VERIFY_WITH_TIMEOUT(revealed.size() + refused.size() == 1, kWaitMs);
        // The single call is the one made by revealPassword(); opening the screen added none.
        QCOMPARE(mock().callCount(home, "GetSecrets"), 1);
        if (expected.isEmpty()) {
            QCOMPARE(refused.constFirst().constFirst().toString(), home);
            QVERIFY(sawMessage("The system did not share the password"));
        } else {
            // The path goes with the password, so the receiver can tell which profile it belongs
            // to.
            QCOMPARE(revealed.constFirst(), QVariantList({home, expected}));
            QVERIFY(entry("Home")->password().isEmpty()); // the list never holds it
        }
    }

    // Each way a connection ends, as the snack bar tells it. Failures of a
    // network that had no profile leave none behind.
    void connects_data()
    {
        QTest::addColumn<QString>("network"); // saved | new | open
        QTest::addColumn<QString>("override"); // "" for the template's own
        QTest::addColumn<uint>("failReason"); // 0: the test leaves the activation alone
        QTest::addColumn<QString>("expected");
        QTest::newRow("saved") << "saved" << "" << 0u << "Connected to Home";
        QTest::newRow("new") << "new" << "" << 0u << "Connected to Home";
        QTest::newRow("open") << "open" << "" << 0u << "Connected to Home";
        QTest::newRow("saved, refused") << "saved" << kRefuse << 0u << "The system refused the change";
        QTest::newRow("new, refused") << "new" << kRefuse << 0u << "The system refused the change";
        // The pending version has already stored a profile when the failure comes, so this row
        // also checks that the profile is removed again.
        QTest::newRow("new, wrong password") << "new" << kPendingAddAndActivate << kNoSecrets << "Wrong password for Home";
        QTest::newRow("saved, wrong password") << "saved" << kPendingActivate << kNoSecrets << "Wrong password for Home";
        QTest::newRow("saved, out of range") << "saved" << kPendingActivate << kSsidNotFound << "Home is out of range";
        // Reason 0 together with a pending activation means that nothing ends it, so the attempt
        // runs into kConnectLimit.
        QTest::newRow("saved, timeout") << "saved" << kPendingActivate << 0u << "Connecting to Home took too long";
        QTest::newRow("new, timeout") << "new" << kPendingAddAndActivate << 0u << "Connecting to Home took too long";
    }

    void connects()
    {
        QFETCH(QString, network);
        QFETCH(QString, override);
        QFETCH(uint, failReason);
        QFETCH(QString, expected);
        startMock();
        const QString device = mock().addWifiDevice("wlan0", NetworkManagerMock::kDisconnected);
        // Security 0 also clears the access point's privacy flag, which makes it an open network.
        mock().addAccessPoint(device, "homeAp", "Home", "00:11:22:33:44:01", 2437, 80, network == "open" ? 0 : kWpa2Psk);
        const QString profile = network == "saved" ? mock().addProfile(wifiProfile("Home", "wpa-psk", false)) : QString();
        // Only a saved network is activated by its existing profile. New and open ones go through
        // AddAndActivateConnection, so this flag picks the method to override, its signatures and
        // the number of profiles expected at the end.
        const bool adds = network != "saved";
        if (!override.isEmpty())
            mock().setMethod(kManager, kManagerInterface, adds ? "AddAndActivateConnection" : "ActivateConnection",
                             adds ? "a{sa{sv}}oo" : "ooo", adds ? "oo" : "o", override);
        openScreen();
        // Taken after the setup: one path in the "saved" rows, none in the others. Every failure
        // must lead back to this list.
        const QStringList profilesBefore = mock().profilePaths();
        QSignalSpy asked(m_state.get(), &NetworkStatusPageState::passwordNeeded);

        const WiFiNetwork scanned("Home", "00:11:22:33:44:01", -50, 2437, network == "open" ? "Open" : "WPA2", false, 6,
                                  false);
        m_state->connectToNetwork(scanned);
        if (network == "new") {
            QCOMPARE(asked.size(), 1); // the password first
            // Five characters are too few for a WPA passphrase, which needs at least eight, so
            // this is turned down before any connection starts.
            QVERIFY(!m_state->connectWithPassword("Home", "short", "WPA2", false));
            QVERIFY(m_state->connectWithPassword("Home", "password123", "WPA2", false));
        } else {
            QCOMPARE(asked.size(), 0);
        }
        QVERIFY(sawMessage("Connecting to Home..."));
        if (failReason != 0) {
            // The failure must reach an activation that exists already. 300 ms is also short
            // enough for the connection limit of 1500 ms not to pass first.
            QTest::qWait(300); // the activation is under way
            mock().setDeviceState(device, kDeviceFailed, failReason);
        }
        QVERIFY2(sawMessage(expected), qPrintable(m_messages.join(" / ")));
        if (expected.startsWith("Connected")) {
            // One profile more for "new" and "open", the same number for "saved", which must not
            // be stored twice.
            QCOMPARE(mock().profilePaths().size(), profilesBefore.size() + (adds ? 1 : 0));
            if (network == "new") {
                const QString created = mock().profilePaths().constLast();
                QCOMPARE(mock().profileSettings(created)["802-11-wireless"].value("ssid").toByteArray(), QByteArray("Home"));
            }
        } else {
            // Nothing the user did not ask for stays behind.
            QTRY_COMPARE_WITH_TIMEOUT(mock().profilePaths(), profilesBefore, kWaitMs);
            // A saved profile stays after a timeout, so the pending activation has to be ended by
            // a call of its own, made exactly once.
            if (expected.contains("too long") && !adds)
                QTRY_COMPARE_WITH_TIMEOUT(mock().callCount(kManager, "DeactivateConnection"), 1, kWaitMs);
        }
        // The user's own profile survives every outcome, failures included.
        if (!profile.isEmpty())
            QVERIFY(mock().profilePaths().contains(profile));
    }

    // The screen closes while a connection is pending: no message, no crash,
    // and a profile made for the attempt is still removed when it fails.
    void screenClosedWhileConnecting()
    {
        startMock();
        const QString device = mock().addWifiDevice("wlan0", NetworkManagerMock::kDisconnected);
        mock().addAccessPoint(device, "homeAp", "Home", "00:11:22:33:44:01", 2437, 80, kWpa2Psk);
        mock().setMethod(kManager, kManagerInterface, "AddAndActivateConnection", "a{sa{sv}}oo", "oo",
                         kPendingAddAndActivate);
        openScreen();
        QVERIFY(m_state->connectWithPassword("Home", "password123", "WPA2", false));
        // Makes sure that the profile exists before the screen goes; otherwise the later wait for
        // zero profiles would pass without anything having been removed.
        QTRY_COMPARE_WITH_TIMEOUT(mock().profilePaths().size(), 1, kWaitMs);
        m_state->close();
        // Only the state is destroyed. The Wi-Fi source belongs to m_services, which lives on, so
        // the profile can still be removed afterwards.
        m_state.reset();
        (*m_services)->snackBar->clear();
        // Drops what was shown while the screen was open, such as the connecting message, so that
        // the final check covers only the time after it closed.
        m_messages.clear();
        mock().setDeviceState(device, kDeviceFailed, kNoSecrets);
        QTRY_COMPARE_WITH_TIMEOUT(mock().profilePaths().size(), 0, kWaitMs);
        // Leaves time for a message that should not come, since the profile may be gone before one
        // would be shown.
        QTest::qWait(200);
        QVERIFY(m_messages.isEmpty());
    }

    // No NetworkManager on the bus, or the simulation: the three samples,
    // labelled as such, and the actions of the samples.
    void samplesWithoutNetworkManager()
    {
        // No mock was started, so the source finds no NetworkManager and the state falls back to
        // the samples.
        openScreen(false);
        QCOMPARE(names(m_state->savedNetworks()), QStringList({"Home_Network_5G", "Office_WiFi", "CoffeeShop_Guest"}));
        // The fallback is reported once, not with every attempt to reach the service.
        QCOMPARE(m_diagnostics.size(), 1);
        QVERIFY(m_state->addNetwork("lab", "password123", "WPA2", "Auto", true));
        // Samples change at once, without D-Bus, so the fourth entry is there without waiting.
        QCOMPARE(m_state->savedNetworks().size(), 4);

        m_services->setWifi(std::make_unique<SimulatedWifiSource>());
        NetworkStatusPageState demo;
        demo.useServices(**m_services);
        // The simulated source finishes loading within the call, so the checks below need no wait.
        demo.loadSavedNetworks();
        QVERIFY(demo.savedSimulated());
        QVERIFY(!demo.savedLoading());
        // The "lab" entry added above belongs to the other state; a new one starts with the three
        // samples again.
        QCOMPARE(names(demo.savedNetworks()), QStringList({"Home_Network_5G", "Office_WiFi", "CoffeeShop_Guest"}));
        demo.connectToSavedNetwork(demo.savedNetworks().constFirst());
        QVERIFY(sawMessage("Connecting to Home_Network_5G..."));
    }
};

// The application is created before the test object and destroyed after it, so the bus daemon's
// process, a member of the test, is ended while the application still exists.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    NetworkManagerProfilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_network_manager_profiles.moc"
