// A verdict the simulation drew is marked as one wherever a scan's record
// shows: the history tile, the threat card, the detail sheet, the copied report
// and the log line. A verdict of the signature engine shows none of it.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "scanning/scan_storage.h"
#include "threats/threat_details_page_state.h"
#include "threats/threat_format.h"
#include "support/test_support.h"

// Pulls in the statically linked plugin, without which "import Ostrel" in kViews would not
// resolve.
Q_IMPORT_QML_PLUGIN(OstrelPlugin)

using namespace ostrel::scanning;

namespace {

// Everything is fixed except the simulated flag and the signature, so a difference between two
// rows of the test comes from those alone.
ScanResult scanWithOneThreat(bool simulated)
{
    ScanResult result;
    result.type = QStringLiteral("Folder Scan");
    // The last argument is in microseconds: 41000 is the .041 that the log line test expects.
    result.dateTime = ScanDateTime(2025, 3, 7, 9, 5, 3, 41000);
    result.scannedFiles = 12;
    result.threatsFound = 1;
    result.targetPath = QStringLiteral("/data");
    result.simulated = simulated;
    ThreatInfo threat;
    threat.filePath = QStringLiteral("/data/setup.exe");
    threat.fileName = QStringLiteral("setup.exe");
    threat.threatType = QStringLiteral("Trojan");
    threat.severity = QStringLiteral("High");
    threat.description = QStringLiteral("d");
    threat.fileSize = 2048;
    threat.detectedAt = result.dateTime;
    // The signature is left unset for a simulated scan, as no engine named one.
    if (!simulated)
        threat.signature = QStringLiteral("Win.Trojan.Agent-1");
    result.detectedThreats = {threat};
    return result;
}

// The views of one record, laid out as the scan and threat screens lay them out.
const char *const kViews = R"(
    import QtQuick
    import Ostrel
    Column {
        id: views
        required property scanResult result
        width: 600
        HistoryTile { objectName: "tile"; width: 600; result: views.result; whenText: "2025-03-07 9:05 AM" }
        ThreatCard { objectName: "card"; width: 600; threatInfo: views.result.threatAt(0); simulated: views.result.simulated }
        ThreatDetailSheet { objectName: "sheet"; width: 600; threatInfo: views.result.threatAt(0); simulated: views.result.simulated }
    })";

// Searches the whole tree below `parent`, which must not be null; gives null when no item has the
// name.
QQuickItem *child(QObject *parent, const char *name)
{
    return parent->findChild<QQuickItem *>(QLatin1String(name));
}

} // namespace

class SimulatedMarksTest : public QObject
{
    Q_OBJECT
private slots:
    void eachPlaceMarksASimulatedVerdict_data();
    void eachPlaceMarksASimulatedVerdict();
};

void SimulatedMarksTest::eachPlaceMarksASimulatedVerdict_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("simulated");
    // Five places, each with both kinds of verdict, make ten rows.
    for (const char *place : {"history tile", "threat card", "detail sheet", "report", "log line"}) {
        QTest::addRow("%s, simulated", place) << QString::fromLatin1(place) << true;
        QTest::addRow("%s, signature engine", place) << QString::fromLatin1(place) << false;
    }
}

// The log line and the report are plain text and return early; the three visual places share the
// QML set-up further down. Each row runs one branch, so a failure names the place that lost its
// mark.
void SimulatedMarksTest::eachPlaceMarksASimulatedVerdict()
{
    QFETCH(QString, place);
    QFETCH(bool, simulated);
    const ScanResult result = scanWithOneThreat(simulated);
    const QString sheetLine = QStringLiteral("Simulated detection: no file was examined for this verdict");

    if (place == QLatin1String("log line")) {
        // The line keeps its format and ends with a word for a simulated scan.
        QCOMPARE(scanLogLine(result), QStringLiteral("[2025-03-07T09:05:03.041] Folder Scan on /data: 12 files, 1 threats%1\n")
                                          .arg(simulated ? QStringLiteral(" (simulated)") : QString()));
        return;
    }
    if (place == QLatin1String("report")) {
        ostrel::threats::ThreatDetailsPageState details;
        details.useServices(*ostrel::testing::services());
        details.setScanResult(result);
        const QString report = details.reportText();
        // The expected text is built with false in both rows, so the simulated report is compared
        // with the engine's report plus exactly one line.
        const QString engineReport = ostrel::threats::threatReport(result.type, result.dateTime, result.scannedFiles,
                                                                   result.detectedThreats, false);
        // One more line under the threat, which says it; nothing else changes.
        QCOMPARE(report, simulated ? QString(engineReport + QStringLiteral("   ") + sheetLine + QLatin1Char('\n'))
                                   : engineReport);
        return;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Import path and services have to be on the engine before the component is compiled and
    // created.
    ostrel::testing::services()->attachTo(engine);
    QQmlComponent component(&engine);
    // The source comes from the string; the URL only gives it a name in error messages and a base
    // for relative look-ups.
    component.setData(kViews, QUrl(QStringLiteral("qrc:/simulated_marks.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // `result` is a required property, so creation fails unless it is set here. Being declared
    // after the engine, the views are also destroyed before it.
    const std::unique_ptr<QObject> views(
        component.createWithInitialProperties({{QStringLiteral("result"), QVariant::fromValue(result)}}));
    QVERIFY2(views, qPrintable(component.errorString()));

    QQuickItem *shown = nullptr;
    if (place == QLatin1String("history tile")) {
        QQuickItem *tile = child(views.get(), "tile");
        shown = child(tile, "simulatedTag");
        // The threat count keeps its badge.
        QCOMPARE(tile->property("badgeText").toString(), QStringLiteral("1 threat"));
    } else if (place == QLatin1String("threat card")) {
        shown = child(child(views.get(), "card"), "simulatedTag");
    } else {
        QQuickItem *sheet = child(views.get(), "sheet");
        shown = child(sheet, "simulatedNotice");
        // The sentence is set in both rows; for an engine verdict only its notice is hidden.
        QCOMPARE(child(sheet, "simulatedLine")->property("text").toString(), sheetLine);
    }
    // The mark must exist in either case, so a renamed or removed item fails here and does not
    // pass as hidden.
    QVERIFY(shown);
    // isVisible() also counts the ancestors, so a mark inside a hidden parent would fail the
    // simulated row.
    QCOMPARE(shown->isVisible(), simulated);
    // Looks at the items below the mark, not at the mark itself. The text is checked even while
    // hidden, which shows that the right item was found.
    const auto texts = shown->findChildren<QQuickItem *>();
    const bool saysSimulated = std::any_of(texts.cbegin(), texts.cend(), [](QQuickItem *item) {
        return item->property("text").toString().startsWith(QStringLiteral("Simulated"));
    });
    QVERIFY(saysSimulated);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Needs the application object, and has to run before the test asks for the shared services.
    ostrel::testing::prepareTestProcess(app);
    SimulatedMarksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simulated_marks.moc"
