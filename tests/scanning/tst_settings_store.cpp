// The saved settings as a service of the app, and the quick scan a start
// runs when they say so.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "core/app_clock.h"
#include "platform/app_folders.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"
#include "scanning/settings_store.h"
#include "scanning/startup_scan.h"
#include "support/scripted_random.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using ostrel::AppTheme;
using ostrel::SnackBar;
using ostrel::scanning::SavedSettings;
using ostrel::scanning::ScanPageState;
using ostrel::scanning::SettingsStore;

// Tests the settings store and the startup scan through one set of test services shared by the
// test functions. Before each test the configuration and support folders are redirected to a new
// temporary directory, the clock is put under manual control and the settings are loaded again, so
// no test sees what another saved. Saves and scans finish through the event loop, so the tests
// wait for signals or state changes instead of checking at once. Scan time passes only when a test
// advances the clock, and a scripted random source decides whether threats turn up.
class SettingsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous test's directory, and its files with it.
        m_root = std::make_unique<QTemporaryDir>();
        ostrel::platform::overrideConfigDirectory(m_root->filePath(QStringLiteral("config/ostrel-security")));
        ostrel::platform::overrideSupportDirectory(m_root->filePath(QStringLiteral("support")));
        services()->snackBar->clear();
        services()->clock->setManual(true);
        // Must follow the folder overrides: it reads from the new, still empty folder, which puts
        // the shared store back to its defaults.
        services()->settings->load();
    }
    void cleanup()
    {
        // Pending writes end while the overrides still stand, and events already posted are
        // delivered before the next test begins.
        SettingsStore::waitForWrites();
        QCoreApplication::processEvents();
        services()->clock->setManual(false);
        ostrel::platform::overrideConfigDirectory({});
        ostrel::platform::overrideSupportDirectory({});
    }

    // What one run saved, the next run's services read: every screen state starts from it.
    void savedValuesSurviveARestart()
    {
        SettingsStore &store = *services()->settings;
        QCOMPARE(store.settings(), SavedSettings{});
        // Watches from before the first save, so that neither signal can be missed.
        QSignalSpy written(&store, &SettingsStore::written);
        ostrel::scanning::ScanSettings scan;
        scan.deepScan = true;
        scan.scanOnStartup = true;
        scan.scanSchedule = QStringLiteral("Monthly");
        store.save(scan, AppTheme::System);
        // The theme chosen later on its own keeps the scan settings saved before it.
        store.saveThemeMode(AppTheme::Dark);
        QTRY_COMPARE(written.size(), 2);
        // An empty argument means the write succeeded; failedSaveShowsOneError() expects a text
        // here instead.
        QCOMPARE(written.at(0).at(0).toString(), QString());
        QCOMPARE(written.at(1).at(0).toString(), QString());
        QCOMPARE(services()->snackBar->isShowing(), false);

        // A second set of services in the same process stands for the next run. The folder
        // overrides still apply, so it loads the file just written.
        ostrel::testing::TestServices next;
        next->settings->load();
        QCOMPARE(next->settings->scanSettings(), scan);
        QCOMPARE(next->settings->themeMode(), AppTheme::Dark);
        ScanPageState state;
        state.useServices(*next);
        QCOMPARE(state.scanSettings(), scan);
    }

    void damagedFileGivesTheDefaults()
    {
        QVERIFY(QDir().mkpath(ostrel::platform::configDirectoryPath()));
        QFile file(ostrel::scanning::settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The JSON breaks off inside the word true, so it cannot be parsed.
        file.write("{\"deepScan\": tru");
        file.close();
        // Has to be registered before load(). It also makes the warning compulsory: the test fails
        // if no matching message arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings: could not use .*")));
        services()->settings->load();
        QCOMPARE(services()->settings->settings(), SavedSettings{});
    }

    void failedSaveShowsOneError()
    {
        // The configuration folder's place is taken by a file: nothing can be written there.
        QFile blocker(m_root->filePath(QStringLiteral("config")));
        // Opening for writing creates the file. The configuration folder is
        // config/ostrel-security, which cannot be created below a plain file.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsStore &store = *services()->settings;
        QSignalSpy written(&store, &SettingsStore::written);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings: could not save: .*")));
        store.saveThemeMode(AppTheme::Dark);
        QTRY_COMPARE(written.size(), 1);
        QVERIFY(!written.at(0).at(0).toString().isEmpty());
        QTRY_VERIFY(services()->snackBar->isShowing());
        QCOMPARE(services()->snackBar->kind(), SnackBar::Error);
        QVERIFY(services()->snackBar->text().startsWith(QLatin1String("Could not save settings: ")));
        // The choice holds for this run.
        QCOMPARE(store.themeMode(), AppTheme::Dark);
    }

    void startupScanRunsOnceWhenArmed()
    {
        ostrel::scanning::StartupScan &startup = *services()->startupScan;
        ostrel::testing::ScriptedRandom clean;
        clean.setDraws({1}); // never the threat draw
        startup.setRandomSource(&clean);
        // Not armed (the setting off, or files to scan given): home showing runs nothing.
        startup.homeShown();
        QVERIFY(!startup.state());

        startup.arm();
        startup.homeShown();
        QVERIFY(startup.state());
        QVERIFY(startup.state()->isScanning());
        startup.homeShown(); // home shows again: still one scan
        runOutTheScan(startup);
        QTRY_VERIFY(services()->snackBar->isShowing());
        QCOMPARE(services()->snackBar->text(), QStringLiteral("Startup scan complete: no threats found in 600 files"));
        QCOMPARE(services()->snackBar->kind(), SnackBar::Success);
        // No screen adopted this scan, so its state goes away by itself once the outcome has been
        // reported.
        QTRY_VERIFY(!startup.state());
        ostrel::scanning::ScanHistoryStore::waitForFiles();
        const auto history = ostrel::scanning::loadHistoryFile();
        QVERIFY(history.entries);
        // A single entry confirms that the second homeShown() did not start another scan.
        QCOMPARE(history.entries->size(), 1);
        QCOMPARE(history.entries->constFirst().type, ScanPageState::kQuickScanType);
        startup.setRandomSource(nullptr);
    }

    // A scan screen that opens while the scan runs shows it and its outcome; no snack bar then.
    void screenOpenedDuringTheScanShowsIt()
    {
        ostrel::scanning::StartupScan &startup = *services()->startupScan;
        ostrel::testing::ScriptedRandom threats;
        threats.setDraws({0}); // the threat draw every time
        startup.setRandomSource(&threats);
        startup.arm();
        startup.homeShown();
        // Held by pointer so that the test can destroy the screen at a chosen moment.
        auto screen = std::make_unique<QObject>();
        ScanPageState *shown = startup.adopt(screen.get());
        QCOMPARE(shown, startup.state());
        QObject other;
        QVERIFY(!startup.adopt(&other)); // one screen shows it
        QSignalSpy details(shown, &ScanPageState::threatDetailsRequested);
        runOutTheScan(startup);
        QTRY_COMPARE(details.size(), 1);
        // Gives a snack bar that might still be queued the chance to appear before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!services()->snackBar->isShowing());
        QVERIFY(startup.state()); // kept while its screen shows it
        // Destroying the adopting object is what releases the scan state.
        screen.reset();
        QTRY_VERIFY(!startup.state());
        startup.setRandomSource(nullptr);
    }

private:
    static ostrel::testing::TestServices &services() { return ostrel::testing::services(); }

    static void runOutTheScan(ostrel::scanning::StartupScan &startup)
    {
        // At most 200 steps of 100 ms, or 20 seconds of manual clock time, so a scan that never
        // ends fails below instead of hanging. The state is checked again at each step because
        // handling events may release it.
        for (int step = 0; step < 200 && startup.state() && startup.state()->isScanning(); ++step) {
            services()->clock->advance(100);
            QCoreApplication::processEvents();
        }
        QVERIFY(!startup.state() || !startup.state()->isScanning());
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

int main(int argc, char *argv[])
{
    // Written out instead of using QTEST_MAIN because prepareTestProcess() needs the application
    // object and runs before the test object exists.
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    SettingsStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_store.moc"
