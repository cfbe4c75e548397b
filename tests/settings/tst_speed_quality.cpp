/*
 * Feeds pairs of connection state and download speed through the label function and through the
 * path from speed to level to colour, and checks both results. The data slot fills a table, and Qt
 * Test then calls the test slot once per row, which fetches the columns by name. The label is
 * compared once per row, the colour in both the light and the dark scheme.
 */
#include <QMetaProperty>
#include <QTest>

#include "settings/speed_quality.h"
#include "style/color_scheme.h"

using namespace ostrel::settings;
using ostrel::network::qualityLabel;

class SpeedQualityTest : public QObject
{
    Q_OBJECT
private slots:
    void rating_data();
    void rating();
};

// A data column is identified by its meta-type, so the optional type is declared here, ahead of
// its use in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<double>)

void SpeedQualityTest::rating_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<std::optional<double>>("speed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("role");

    const std::optional<double> none;
    // The speed-test summary: the label checks the connection first; the
    // colour follows the speed alone.
    QTest::newRow("disconnected, no figure") << false << none << "No connection" << "onSurfaceVariant";
    QTest::newRow("disconnected, old figure") << false << std::optional(40.0) << "No connection" << "primary";
    QTest::newRow("connected, failed download") << true << none << "Measuring..." << "onSurfaceVariant";
    // Each bound belongs to the higher label: 100.0 is "Very Fast" and 99.99 already "Fast". Both
    // keep the primary role, so a step in the label is not always a step in colour.
    QTest::newRow("exactly 100") << true << std::optional(100.0) << "Very Fast" << "primary";
    QTest::newRow("just below 100") << true << std::optional(99.99) << "Fast" << "primary";
    QTest::newRow("exactly 25") << true << std::optional(25.0) << "Fast" << "primary";
    QTest::newRow("just below 25") << true << std::optional(24.99) << "Good" << "secondary";
    QTest::newRow("exactly 10") << true << std::optional(10.0) << "Good" << "secondary";
    QTest::newRow("just below 10") << true << std::optional(9.99) << "Moderate" << "tertiary";
    QTest::newRow("exactly 1") << true << std::optional(1.0) << "Moderate" << "tertiary";
    QTest::newRow("0.5") << true << std::optional(0.5) << "Slow" << "error";
    QTest::newRow("zero") << true << std::optional(0.0) << "Slow" << "error";
}

void SpeedQualityTest::rating()
{
    QFETCH(bool, connected);
    QFETCH(std::optional<double>, speed);
    QFETCH(QString, label);
    QFETCH(QString, role);
    QCOMPARE(qualityLabel(connected, speed), label);
    // The colour is the named role of the scheme, in either mode.
    for (const ostrel::ColorScheme &scheme : {ostrel::ColorScheme::light(), ostrel::ColorScheme::dark()}) {
        // The role column holds a property name. A misspelt one gives index -1 and so an invalid
        // property, which the check below reports by name.
        const QMetaProperty property = ostrel::ColorScheme::staticMetaObject.property(
            ostrel::ColorScheme::staticMetaObject.indexOfProperty(role.toLatin1().constData()));
        QVERIFY2(property.isValid(), qPrintable(role));
        QCOMPARE(ostrel::levels::levelColor(speedLevel(speed), scheme), property.readOnGadget(&scheme).value<QColor>());
    }
}

QTEST_APPLESS_MAIN(SpeedQualityTest)
#include "tst_speed_quality.moc"
