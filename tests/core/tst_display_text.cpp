// Names from outside shown as they are: every direction control written out,
// everything else (other scripts, other invisible characters) left alone.
#include <QTest>

#include "core/display_text.h"

using namespace ostrel;

class DisplayTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a text and the exact form in which it must be shown.
    void revealed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Home_Network_5G") << QStringLiteral("Home_Network_5G");
        QTest::newRow("empty") << QString() << QString();
        // Unescaped, the override would lay out "fdp.exe" from right to left, so the name would
        // read as "invoiceexe.pdf".
        QTest::newRow("right-to-left override hides an extension")
            << QStringLiteral("invoice\u202Efdp.exe") << QStringLiteral("invoice<U+202E>fdp.exe");
        QTest::newRow("embeddings and pop") << QStringLiteral("\u202A\u202B\u202C\u202D")
                                            << QStringLiteral("<U+202A><U+202B><U+202C><U+202D>");
        QTest::newRow("isolates") << QStringLiteral("a\u2066b\u2067c\u2068d\u2069")
                                  << QStringLiteral("a<U+2066>b<U+2067>c<U+2068>d<U+2069>");
        QTest::newRow("marks") << QStringLiteral("\u200E\u200F\u061C") << QStringLiteral("<U+200E><U+200F><U+061C>");
        // Code points right beside the controls, such as U+2029 before U+202A and U+206A after
        // U+2069. A range that is one too wide at these ends fails here.
        QTest::newRow("neighbours stay") << QStringLiteral("\u2029\u202F\u2065\u206A\u200D\u061B")
                                         << QStringLiteral("\u2029\u202F\u2065\u206A\u200D\u061B");
        QTest::newRow("right-to-left script stays") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD Wi-Fi")
                                                    << QStringLiteral("\u05E9\u05DC\u05D5\u05DD Wi-Fi");
        // Only the control is replaced; the tags come back unescaped, so the result is plain text
        // and not ready-made markup.
        QTest::newRow("markup stays text") << QStringLiteral("<b>\u202E</b>") << QStringLiteral("<b><U+202E></b>");
        QTest::newRow("path") << QStringLiteral("/home/u/\u2067gpj.scr\u2069")
                              << QStringLiteral("/home/u/<U+2067>gpj.scr<U+2069>");
    }

    void revealed()
    {
        QFETCH(QString, text);
        // QTEST compares with the row's "shown" column. The free function and the DisplayText
        // method have to give the same result.
        QTEST(revealBidiControls(text), "shown");
        QTEST(DisplayText::revealed(text), "shown");
    }
};

QTEST_APPLESS_MAIN(DisplayTextTest)
#include "tst_display_text.moc"
