/*
 * Checks small value functions: tint opacity, dividers between list entries, session texts and
 * filters, an insertion-ordered map and the built-in default data. Some tests are table-driven: Qt
 * Test calls the function with the _data suffix first, then its partner once per row, where QFETCH
 * reads the columns by name. Tinting and dividers are also tried through SecurityRules. The tests
 * share no state, so their order does not matter.
 */
#include <QTest>

#include "security/security_format.h"
#include "security/security_rules.h"

using namespace ostrel::security;

class SecurityFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void tint_data();
    void tint();
    void tintKeepsTheColour();
    void dividers_data();
    void dividers();
    void dividersForQml();
    void sessionTexts_data();
    void sessionTexts();
    void sessionsWithoutDropsEveryRecordOfTheId();
    void currentSessionsOnly();
    void orderedMapKeepsInsertionOrder();
    void defaultsInOrder();
};

void SecurityFormatTest::tint_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("expected");
    // opacity × 255 × factor, rounded to the nearest integer and clamped.
    QTest::newRow("opaque 0.6") << 255 << 0.6 << 153;
    QTest::newRow("opaque 0.35") << 255 << 0.35 << 89;   // 89.25
    QTest::newRow("opaque 0.16") << 255 << 0.16 << 41;   // 40.8
    QTest::newRow("opaque 0.12") << 255 << 0.12 << 31;   // 30.6
    QTest::newRow("opaque 0.08") << 255 << 0.08 << 20;   // 20.4
    // Cutting off the fraction would give 127 here, so this row tells rounding from truncation.
    QTest::newRow("half rounds up") << 255 << 0.5 << 128; // 127.5
    QTest::newRow("translucent 0.6") << 128 << 0.6 << 77; // 76.8
    QTest::newRow("transparent") << 0 << 0.6 << 0;
    QTest::newRow("factor one") << 200 << 1.0 << 200;
    // 255 × 2.0 is 510 and 255 × -0.5 in the next row is -127.5. Both lie outside 0 to 255, so the
    // nearer limit is expected.
    QTest::newRow("above clamps") << 255 << 2.0 << 255;
    QTest::newRow("negative clamps") << 255 << -0.5 << 0;
}

void SecurityFormatTest::tint()
{
    QFETCH(int, alpha);
    QFETCH(double, factor);
    QFETCH(int, expected);
    QColor colour = QColor::fromRgb(0x05, 0x96, 0x69);
    colour.setAlpha(alpha);
    QCOMPARE(tintColor(colour, factor).alpha(), expected);
}

void SecurityFormatTest::tintKeepsTheColour()
{
    const QColor tinted = tintColor(QColor::fromRgba(0xFF10B981), 0.12);
    // rgb() reports full opacity whatever the alpha is, so this compares red, green and blue
    // alone.
    QCOMPARE(tinted.rgb(), QColor::fromRgba(0xFF10B981).rgb());
    QCOMPARE(SecurityRules().tintColor(QColor::fromRgba(0xFF10B981), 0.12), tinted);
}

void SecurityFormatTest::dividers_data()
{
    QTest::addColumn<QList<int>>("children");
    QTest::addColumn<QList<int>>("expected"); // -1 marks a divider
    QTest::newRow("empty") << QList<int>{} << QList<int>{};
    QTest::newRow("one") << QList<int>{7} << QList<int>{7};
    // n children give 2n - 1 entries with no divider at either end: two give three, and the four
    // below give seven.
    QTest::newRow("two") << QList<int>{1, 2} << QList<int>{1, -1, 2};
    QTest::newRow("several") << QList<int>{1, 2, 3, 4} << QList<int>{1, -1, 2, -1, 3, -1, 4};
}

void SecurityFormatTest::dividers()
{
    QFETCH(QList<int>, children);
    QFETCH(QList<int>, expected);
    QList<int> flattened;
    // A divider arrives as an empty optional. Turning it into -1 allows a plain list comparison,
    // so no row may use -1 as a child.
    for (const std::optional<int> &entry : insertDividers(children))
        flattened.append(entry.value_or(-1));
    QCOMPARE(flattened, expected);
}

void SecurityFormatTest::dividersForQml()
{
    const QVariantList result = SecurityRules().insertDividers({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(0).toString(), QStringLiteral("a"));
    QVERIFY(result.at(1).isNull());
    QCOMPARE(result.at(2).toString(), QStringLiteral("b"));
    QVERIFY(SecurityRules().insertDividers({}).isEmpty());
}

void SecurityFormatTest::sessionTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("logout");
    // Zero has its own sign-out sentence, while the active text keeps its pattern with 0 filled
    // in.
    QTest::newRow("none") << 0 << "0 device(s) currently signed in." << "No other active sessions.";
    QTest::newRow("one") << 1 << "1 device(s) currently signed in." << "Force sign-out from 1 other device(s).";
    QTest::newRow("three") << 3 << "3 device(s) currently signed in." << "Force sign-out from 3 other device(s).";
}

void SecurityFormatTest::sessionTexts()
{
    QFETCH(int, count);
    QFETCH(QString, active);
    QFETCH(QString, logout);
    QCOMPARE(activeSessionsSubtitle(count), active);
    QCOMPARE(logoutOtherDevicesSubtitle(count), logout);
}

void SecurityFormatTest::sessionsWithoutDropsEveryRecordOfTheId()
{
    QList<DeviceSession> sessions = sampleSessions();
    // This second record with id 2 makes four in all. Removal must take both and leave two;
    // stopping at the first match would leave three.
    sessions.append({QStringLiteral("2"), QStringLiteral("iPad Air (copy)"), QString(), QString(), false});
    const QList<DeviceSession> kept = sessionsWithout(sessions, QStringLiteral("2"));
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(0).name, QStringLiteral("Pixel 8 Pro"));
    QCOMPARE(kept.at(1).name, QStringLiteral("Web Login \u00B7 Edge"));
    QCOMPARE(sessionsWithout(sessions, QStringLiteral("9")), sessions);
    // One of the two kept records is the current session, which is not counted.
    QCOMPARE(otherSessionCount(kept), 1);
}

void SecurityFormatTest::currentSessionsOnly()
{
    // The namespace is needed: inside the class, the bare name finds this test method, which hides
    // the free function.
    const QList<DeviceSession> kept = ostrel::security::currentSessionsOnly(sampleSessions());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.at(0).id, QStringLiteral("1"));
    QVERIFY(ostrel::security::currentSessionsOnly({}).isEmpty());
}

void SecurityFormatTest::orderedMapKeepsInsertionOrder()
{
    OrderedMap<bool> map{{QStringLiteral("z"), true}, {QStringLiteral("a"), false}};
    map.insert(QStringLiteral("m"), true);
    map.insert(QStringLiteral("z"), false); // changes in place
    QCOMPARE(map.keys(), (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")}));
    // The optional tells a stored false from a missing key: z holds false, while q below holds
    // nothing.
    QCOMPARE(map.value(QStringLiteral("z")), std::optional<bool>(false));
    QVERIFY(!map.value(QStringLiteral("q")).has_value());
    QVERIFY(!map.contains(QStringLiteral("q")));
}

void SecurityFormatTest::defaultsInOrder()
{
    QCOMPARE(defaultTwoFactorMethods().keys(),
             (QStringList{QStringLiteral("SMS"), QStringLiteral("Authenticator app"), QStringLiteral("Backup codes")}));
    QCOMPARE(defaultPermissions().keys(), (QStringList{QStringLiteral("Location"), QStringLiteral("Camera"),
                                                       QStringLiteral("Microphone"), QStringLiteral("Storage")}));
    // Names and order must both match, so a permission added to one map needs its reason at the
    // same place in the other.
    QCOMPARE(defaultPermissionReasons().keys(), defaultPermissions().keys());
    QCOMPARE(sampleSessions().size(), 3);
    QCOMPARE(sampleEmergencyContacts().size(), 2);
}

// This main creates no application object, so code that needs one cannot be tested in this class.
QTEST_APPLESS_MAIN(SecurityFormatTest)

#include "tst_security_format.moc"
