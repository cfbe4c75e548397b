#include <QFile>
#include <QQmlComponent>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include "app/application.h"
#include "network/network_manager_wifi_source.h"
#include "network/network_status_page_state.h"
#include "platform/instance_channel.h"
#include "support/test_support.h"

using namespace ostrel;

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
                property QtObject samplingClock: SamplingClock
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
        QCOMPARE(seen("samplingClock"), services.samplingClock);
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
        const auto verboseLine = [](bool demo, bool &device) {
            Application::Options options;
            options.demo = demo;
            options.verbose = true;
            // Standard output goes to a file for the length of the construction.
            QTemporaryFile captured;
            if (!captured.open())
                return QString();
            fflush(stdout);
            const int saved = dup(fileno(stdout));
            dup2(captured.handle(), fileno(stdout));
            {
                Application application(options);
                device = application.services().performanceSource->isDevice();
            }
            fflush(stdout);
            dup2(saved, fileno(stdout));
            ::close(saved);
            captured.seek(0);
            return QString::fromUtf8(captured.readAll()).trimmed();
        };
        bool device = false;
        QCOMPARE(verboseLine(true, device), QStringLiteral("performance: simulated figures (--demo)"));
        QVERIFY(!device);
        QCOMPARE(verboseLine(false, device), QStringLiteral("performance: device figures from /proc and /sys"));
        QVERIFY(device);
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
        QCOMPARE(why, "--demo");
        auto noBus = Application::chooseWifiSource({}, &why);
        QVERIFY(qobject_cast<network::SimulatedWifiSource *>(noBus.get()));
        QVERIFY2(why.startsWith("no system D-Bus"), qPrintable(why));
        // One handed in is the one used.
        Application::Sources sources = Application::Sources::system();
        auto *given = new network::SimulatedWifiSource;
        sources.wifi.reset(given);
        Application application(Application::Options{}, std::move(sources));
        QCOMPARE(application.services().wifi, given);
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
