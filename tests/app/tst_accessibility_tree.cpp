// Every built screen, in its main states, read as a screen reader reads it:
// every visible text must be exposed, once, no icon glyph may be, every control
// and every Tab stop is named, and no page out of sight is read. A screen (or a state of one) is one row of the table below.
//
// With OSTREL_PSEUDO_TRANSLATION naming a pseudo-translation (.qm, every text
// marked; ctest's tst_accessibility_tree_pseudo), the same walk also finds
// every visible text that is not marked: a literal that bypasses translation.
#include <QAccessible>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

#include "app/startup.h"
#include "core/app_clock.h"
#include "network/wifi_source.h"
#include "support/accessibility_check.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)
Q_IMPORT_QML_PLUGIN(OstrelTestingPlugin)

namespace {

// One step towards a state: run `action`, then wait until `until` holds. Both
// are QML expressions evaluated in the context of the object named `target`
// (searched from the current screen down), or of the current screen itself
// when `target` is empty, so its ids and functions are at hand. With
// `clockMs`, the app clock stands still for the action and is then moved on
// by hand that far.
struct Step
{
    QString target;
    QString action;
    QString until;
    std::chrono::milliseconds clockMs{0};
};
using Steps = QList<Step>;

// A scan whose scripted draws find no threat, and one that finds five; the
// latter ends on the threat screen.
const QString kScriptedScan = QStringLiteral(
    "scanState.randomSource = Qt.createQmlObject('import OstrelTesting; ScriptedRandom { draws: %1 }', scanState),"
    " scanState.startQuickScan()");
const Step kCleanScan{{}, kScriptedScan.arg(QStringLiteral("[1]")), QStringLiteral("!scanState.isScanning")};
const Step kThreatScan{{}, kScriptedScan.arg(QStringLiteral("[0, 3, 0]")),
                       QStringLiteral("page.StackView.view.currentItem.objectName === 'threatDetailsPage'"
                                      " && !page.StackView.view.busy")};
const Step kThreatSheet{{}, QStringLiteral("showThreatDetails(0)"), QStringLiteral("sheetPopup.opened")};

// The simulated Wi-Fi scan, to its end.
const Step kWifiScan{{}, QStringLiteral("networkState.scanForNetworks()"), QStringLiteral("networkState.networks.length === 6"),
                     ostrel::network::SimulatedWifiSource::kScanDuration};

// The network screen's pages have slid to the current tab.
const QString kTabAtRest = QStringLiteral("Math.abs(pages.contentItem.contentX - pages.currentItem.x) < 0.5");

Step openDialog(const char *objectName, const char *prepare = "")
{
    return {QString::fromLatin1(objectName), QString::fromLatin1(prepare) + QStringLiteral("open()"),
            QStringLiteral("opened")};
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestAccessibilityTree : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    bool m_pseudo = false;
    QQuickWindow *m_window = nullptr;

    QQuickItem *currentScreen() const
    {
        return m_window->property("stack").value<QObject *>()->property("currentItem").value<QQuickItem *>();
    }

    QObject *targetOf(const Step &step) const
    {
        QObject *screen = currentScreen();
        return step.target.isEmpty() ? screen : screen->findChild<QObject *>(step.target);
    }

    static QVariant evaluate(QObject *target, const QString &code)
    {
        QQmlExpression expression(qmlContext(target), target, code);
        const QVariant value = expression.evaluate();
        if (expression.hasError())
            qWarning("%s", qPrintable(expression.error().toString()));
        return value;
    }

    void open(const QString &route)
    {
        evaluate(m_window, QStringLiteral("stack.replace(null, Routes.%1, Routes.propertiesFor(Routes.%1), StackView.Immediate)").arg(route));
        QTRY_VERIFY(currentScreen() && !m_window->property("stack").value<QObject *>()->property("busy").toBool());
    }

private slots:
    void initTestCase()
    {
        const QString pseudo = qEnvironmentVariable("OSTREL_PSEUDO_TRANSLATION");
        if (!pseudo.isEmpty()) {
            auto *translator = new QTranslator(this);
            QVERIFY2(translator->load(pseudo), qPrintable(pseudo));
            QVERIFY(QCoreApplication::installTranslator(translator));
            m_pseudo = true;
        }
        m_engine = new QQmlApplicationEngine(this);
        ostrel::testing::services()->attachTo(*m_engine);
        QVERIFY(ostrel::loadRoot(*m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        // Nothing has asked for the accessibility tree before the window shows:
        // it must be complete for a screen reader that connects late.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { ostrel::testing::services()->snackBar->clear(); }

    void everyTextIsRead_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<Steps>("steps");

        QTest::newRow("splash") << "splash" << Steps{};
        QTest::newRow("intro") << "intro" << Steps{};
        QTest::newRow("home") << "home" << Steps{};
        QTest::newRow("home, snack bar")
            << "home" << Steps{{{}, QStringLiteral("SnackBar.show(qsTranslate('ostrel::threats::ThreatDetailsPageState', 'Report copied to clipboard'))"), QStringLiteral("SnackBar.showing")}};
        QTest::newRow("scan, no history") << "scan" << Steps{{{}, QStringLiteral("scanState.clearHistory()"), QStringLiteral("true")}};
        QTest::newRow("scan, running")
            << "scan" << Steps{{{}, kScriptedScan.arg(QStringLiteral("[1]")), QStringLiteral("scanState.progress > 0")}};
        QTest::newRow("scan, finished clean") << "scan" << Steps{kCleanScan, openDialog("noThreatsDialog", "")};
        QTest::newRow("scan, history") << "scan" << Steps{kCleanScan};
        QTest::newRow("scan, about") << "scan" << Steps{openDialog("aboutDialog")};
        QTest::newRow("scan, licences") << "scan" << Steps{openDialog("aboutDialog"), openDialog("licensesDialog")};
        QTest::newRow("scan, clear history") << "scan" << Steps{kCleanScan, openDialog("clearHistoryDialog")};
        QTest::newRow("scan, exit") << "scan" << Steps{openDialog("exitDialog")};
        QTest::newRow("threats") << "scan" << Steps{kThreatScan};
        QTest::newRow("threats, sheet") << "scan" << Steps{kThreatScan, kThreatSheet};
        QTest::newRow("threats, delete this") << "scan" << Steps{kThreatScan, kThreatSheet, openDialog("deleteThreatDialog")};
        QTest::newRow("threats, delete all") << "scan" << Steps{kThreatScan, openDialog("deleteAllDialog")};
        QTest::newRow("threats, quarantine all") << "scan" << Steps{kThreatScan, openDialog("quarantineAllDialog")};
        QTest::newRow("settings") << "settings" << Steps{};
        QTest::newRow("settings, schedule") << "settings" << Steps{openDialog("scheduleDialog")};
        QTest::newRow("settings, terms") << "settings" << Steps{openDialog("termsDialog")};
        QTest::newRow("settings, privacy") << "settings" << Steps{openDialog("privacyDialog")};
        QTest::newRow("settings, logs") << "settings" << Steps{openDialog("logsDialog", "logText = 'Quick Scan: 0 threats', ")};
        QTest::newRow("settings, clear cache") << "settings" << Steps{openDialog("clearCacheDialog")};
        QTest::newRow("settings, clear history") << "settings" << Steps{openDialog("clearHistoryDialog")};
        QTest::newRow("settings, speed test") << "settings" << Steps{openDialog("speedProgressDialog")};
        QTest::newRow("settings, speed result") << "settings" << Steps{openDialog("speedResultDialog")};
        QTest::newRow("quarantine") << "quarantine" << Steps{{{}, QStringLiteral("true"), QStringLiteral("!quarantineState.loading")}};
        QTest::newRow("quarantine, delete all") << "quarantine" << Steps{openDialog("deleteAllQuarantineDialog")};
        QTest::newRow("network status") << "networkStatus" << Steps{};
        // Only the current tab is read; the pages beside it are out of sight.
        QTest::newRow("network, scan tab")
            << "networkStatus" << Steps{kWifiScan, {{}, QStringLiteral("tabBar.currentIndex = 1"), kTabAtRest}};
        QTest::newRow("network, saved tab")
            << "networkStatus" << Steps{{{}, QStringLiteral("tabBar.currentIndex = 2"), kTabAtRest}};
        QTest::newRow("network, details sheet")
            << "networkStatus" << Steps{kWifiScan, {{}, QStringLiteral("showNetworkDetails(networkState.networks[0])"), QStringLiteral("networkSheet.opened")}};
        QTest::newRow("network, saved sheet")
            << "networkStatus" << Steps{{{}, QStringLiteral("showSavedNetworkDetails(networkState.savedNetworks[0])"), QStringLiteral("savedSheet.opened")}};
        QTest::newRow("network, add sheet")
            << "networkStatus" << Steps{{{}, QStringLiteral("showAddNetworkDialog()"), QStringLiteral("addSheet.opened")}};
        QTest::newRow("network, share code")
            << "networkStatus" << Steps{{{}, QStringLiteral("shareCodeDialog.show('Cafe', 'WIFI:T:nopass;S:Cafe;;')"),
                                         QStringLiteral("shareCodeDialog.opened")}};
        QTest::newRow("security center") << "securityCenter" << Steps{};
        QTest::newRow("security, change password") << "securityCenter" << Steps{openDialog("changePasswordDialog")};
        QTest::newRow("security, tips") << "securityCenter" << Steps{openDialog("tipsSheet")};
        QTest::newRow("security, report") << "securityCenter" << Steps{openDialog("reportSheet")};
        QTest::newRow("security, contacts") << "securityCenter" << Steps{openDialog("contactsSheet")};
        QTest::newRow("performance")
            << "devicePerformance" << Steps{{{}, QStringLiteral("true"), QStringLiteral("perf.fadeProgress >= 1 && perf.cpuHistory.length > 1")}};
    }

    void everyTextIsRead()
    {
        QFETCH(QString, route);
        QFETCH(Steps, steps);
        open(route);
        for (const Step &step : steps) {
            QObject *target = targetOf(step);
            QVERIFY2(target, qPrintable(QStringLiteral("no object named ") + step.target));
            ostrel::AppClock &clock = *ostrel::testing::services()->clock;
            clock.setManual(step.clockMs.count() > 0);
            evaluate(target, step.action);
            clock.advance(step.clockMs);
            clock.setManual(false);
            QTRY_VERIFY_WITH_TIMEOUT(evaluate(targetOf(step), step.until).toBool(), 10000);
        }
        QStringList problems = ostrel::testing::accessibilityProblems(m_window);
        if (m_pseudo)
            problems << ostrel::testing::untranslatedTexts(m_window);
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // The snack bar's message is an alert named by the message while it shows
    // (a screen reader announces an alert as it appears), and gone after.
    void snackBarIsAnAlert()
    {
        open(QStringLiteral("home"));
        const auto alerts = [this] { return ostrel::testing::accessibleNames(m_window, QAccessible::AlertMessage); };
        QCOMPARE(alerts(), QStringList());
        ostrel::testing::services()->snackBar->show(QStringLiteral("Threat moved to quarantine"));
        QTRY_COMPARE(alerts(), QStringList{QStringLiteral("Threat moved to quarantine")});
        ostrel::testing::services()->snackBar->dismiss();
        QTRY_COMPARE(alerts(), QStringList());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestAccessibilityTree test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility_tree.moc"
