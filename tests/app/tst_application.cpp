#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include "app/application.h"
#include "core/app_clock.h"
#include "scanning/scan_page_state.h"
#include "ui/snack_bar.h"
#include "network/network_manager_wifi_source.h"
#include "network/network_status_page_state.h"
#include "platform/instance_channel.h"
#include "support/test_support.h"

using namespace ostrel;

namespace {

// The lines starting with `prefix` that an application made with --verbose
// and `options` writes to standard output while it is made and `inspect`
// looks at it.
QStringList verboseLines(Application::Options options, const QString &prefix,
                         const std::function<void(Application &)> &inspect)
{
    options.verbose = true;
    // Standard output goes to a file for the length of the construction.
    QTemporaryFile captured;
    if (!captured.open())
        return {QStringLiteral("cannot capture standard output")};
    fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(captured.handle(), fileno(stdout));
    {
        Application application(options);
        inspect(application);
    }
    fflush(stdout);
    dup2(saved, fileno(stdout));
    ::close(saved);
    captured.seek(0);
    QStringList lines = QString::fromUtf8(captured.readAll()).split(QLatin1Char('\n'));
    lines.removeIf([&prefix](const QString &line) { return !line.startsWith(prefix); });
    return lines;
}

} // namespace

// The composition root's services are the ones QML and the screens see: no
// service makes a second copy of itself.
class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
        // This test never reaches the machine's system bus: there is none here.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/ostrel-test-no-bus");
    }

    void qmlSeesTheRootsServices()
    {
        Application application;
        const Services &services = application.services();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        application.services().attachTo(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Ostrel
            QtObject {
                property QtObject theme: AppTheme
                property QtObject snackBar: SnackBar
                property QtObject clipboard: Clipboard
                property QtObject network: NetworkService
                property QtObject clock: AppClock
                property QtObject scanRequests: ScanRequests
                property QtObject state: NetworkStatusPageState {}
            }
        )", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const auto seen = [&](const char *name) { return object->property(name).value<QObject *>(); };
        QCOMPARE(seen("theme"), services.theme);
        QCOMPARE(seen("snackBar"), services.snackBar);
        QCOMPARE(seen("clipboard"), services.clipboard);
        QCOMPARE(seen("network"), services.network);
        QCOMPARE(seen("clock"), services.clock);
        QVERIFY(services.wifi);
        QCOMPARE(seen("scanRequests"), services.scanRequests);
        // A screen's state reaches them through the engine that made it.
        auto *state = qobject_cast<network::NetworkStatusPageState *>(seen("state"));
        QVERIFY(state);
        QCOMPARE(state->service(), services.network);
    }

    // The performance screen's source: this machine's figures, the simulation
    // under --demo, and --verbose says which and why.
    void choosesThePerformanceSource()
    {
        bool device = false;
        const auto performanceLines = [&device](bool demo) {
            Application::Options options;
            options.demo = demo;
            return verboseLines(options, QStringLiteral("performance:"), [&device](Application &application) {
                device = application.services().performanceSource->isDevice();
            });
        };
        QCOMPARE(performanceLines(true), QStringList{"performance: simulated figures (--demo)"});
        QVERIFY(!device);
        QCOMPARE(performanceLines(false), QStringList{"performance: device figures from /proc and /sys"});
        QVERIFY(device);
    }

    // --verbose tells at the start which detector the scans will use and why,
    // from the database folder's names alone: nothing loads before a scan.
    void saysTheDetectorAtTheStart_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("folder"); // how the test makes the database folder
        QTest::addColumn<QString>("line");   // %1 is the folder
        QTest::newRow("database") << false << "database" << "detection: signature engine, database at %1 (loads at the first scan)";
        QTest::newRow("--demo over a database") << true << "database" << "detection: simulation (--demo)";
        QTest::newRow("missing") << false << "missing" << "detection: simulation (no signature database: %1 does not exist)";
        QTest::newRow("only other files") << false << "other"
                                          << "detection: simulation (no signature database: %1 holds no signature file)";
    }

    void saysTheDetectorAtTheStart()
    {
        QFETCH(bool, demo);
        QFETCH(QString, folder);
        QFETCH(QString, line);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("db"));
        if (folder != "missing")
            QVERIFY(QDir().mkpath(path));
        // Not a signature the engine could read: the look at the names does not load it.
        const QString name = folder == "database" ? QStringLiteral("/main.hdb") : QStringLiteral("/notes.txt");
        QFile file(path + name);
        if (folder != "missing") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a signature line\n");
            file.close();
        }
        auto state = scanning::DetectionService::State::Unloaded;
        Application::Options options;
        options.demo = demo;
        options.signatureFolder = path;
        const QStringList lines = verboseLines(options, QStringLiteral("detection:"),
                                               [&state](Application &application) {
                                                   state = application.services().detection->state();
                                               });
        QCOMPARE(lines, QStringList{QString(line).replace(QStringLiteral("%1"), path)});
        QCOMPARE(state, demo ? scanning::DetectionService::State::Simulated : scanning::DetectionService::State::Unloaded);
    }

    // The simulation under --demo and without a system bus; NetworkManager
    // otherwise (tst_network_manager_wifi runs it against a bus of its own).
    void wifiSourceChoice()
    {
        QString why;
        Application::Options options;
        options.demo = true;
        auto demo = Application::chooseWifiSource(options, &why);
        QVERIFY(qobject_cast<network::SimulatedWifiSource *>(demo.get()));
        QVERIFY(!qobject_cast<network::SimulatedWifiSource *>(demo.get())->isNetworkManagerMissing());
        QCOMPARE(why, "--demo");
        auto noBus = Application::chooseWifiSource({}, &why);
        QVERIFY(qobject_cast<network::SimulatedWifiSource *>(noBus.get()));
        // Standing in for NetworkManager, it says the connection is unknown.
        QVERIFY(qobject_cast<network::SimulatedWifiSource *>(noBus.get())->isNetworkManagerMissing());
        QVERIFY2(why.startsWith("no system D-Bus"), qPrintable(why));
        // One handed in is the one used.
        Application::Sources sources = Application::Sources::system();
        auto *given = new network::SimulatedWifiSource;
        sources.wifi.reset(given);
        Application application(Application::Options{}, std::move(sources));
        QCOMPARE(application.services().wifi, given);
        // Its simulated scans wait on the app's one clock.
        QCOMPARE(given->clock(), application.services().clock);
    }

    // The paths of the command line wait for the window; those of a later
    // start come in over the socket and join them until the window takes them.
    void scanRequestsOfThisAndLaterStarts()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString socketPath = folder.filePath(QStringLiteral("s"));
        if (QFile::encodeName(socketPath).size() > 100) // a local socket's path is short
            QSKIP("The test's temporary folder lies too deep for a local socket");
        Application::Options options;
        options.scanPaths = {"/home/u/a", "/home/u/b"};
        Application application(options);
        ScanRequests &requests = *application.services().scanRequests;
        QVERIFY(requests.hasPending());
        QVERIFY(application.acceptScanRequests(socketPath));
        // A second app finds the first one taking them.
        Application second;
        QVERIFY(!second.acceptScanRequests(socketPath));

        QSignalSpy requested(&requests, &ScanRequests::requested);
        auto handOver = QtConcurrent::run([socketPath] {
            return platform::handOverScanPaths(socketPath, {"/home/u/b", "/media/usb"});
        });
        QTRY_VERIFY(handOver.isFinished());
        QCOMPARE(handOver.result(), platform::HandOver::Delivered);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requests.takePending(), (QStringList{"/home/u/a", "/home/u/b", "/media/usb"}));
        QVERIFY(!requests.hasPending());
        QVERIFY(requests.takePending().isEmpty());
    }

    // Two engines with their own services never share one.
    void eachEngineHasItsOwn()
    {
        testing::TestServices first;
        testing::TestServices second;
        QQmlEngine a;
        QQmlEngine b;
        first->attachTo(a);
        second->attachTo(b);
        QCOMPARE(Services::of(&a).theme, first->theme);
        QCOMPARE(Services::of(&b).theme, second->theme);
        QVERIFY(Services::of(&a).snackBar != Services::of(&b).snackBar);
    }
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
