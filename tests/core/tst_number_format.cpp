/*
 * Pins how formatFixed() rounds and writes a number, given its decimals and a shift of the decimal
 * point. Halves go away from zero and are judged on the decimal digits as written, not on the
 * binary value stored. Each row is one call, compared as exact text.
 */
#include <QTest>

#include <limits>

#include "core/number_format.h"

using ostrel::formatFixed;

class NumberFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void fixedDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("text");
        // Rounding halves to even would give 2 here, and -2 in the next row.
        QTest::newRow("2.5 to whole") << 2.5 << 0 << 0 << "3";
        QTest::newRow("-2.5 to whole") << -2.5 << 0 << 0 << "-3";
        QTest::newRow("0.5 to whole") << 0.5 << 0 << 0 << "1";
        // Decimal halves that binary floating point stores a hair below.
        QTest::newRow("1.005 to 2") << 1.005 << 2 << 0 << "1.01";
        QTest::newRow("2.675 to 2") << 2.675 << 2 << 0 << "2.68";
        QTest::newRow("40.05 to 1") << 40.05 << 1 << 0 << "40.1";
        // Rounded once from the full value; going by way of 2.45 would wrongly end at 2.5.
        QTest::newRow("2.449 to 1") << 2.449 << 1 << 0 << "2.4";
        QTest::newRow("9.95 carries to 10.0") << 9.95 << 1 << 0 << "10.0";
        QTest::newRow("tiny to 1") << 0.00001 << 1 << 0 << "0.0";
        // A negative value that rounds to zero loses its sign.
        QTest::newRow("no -0") << -0.04 << 1 << 0 << "0.0";
        QTest::newRow("no grouping") << 1234567.0 << 1 << 0 << "1234567.0";
        QTest::newRow("whole padded") << 3.0 << 2 << 0 << "3.00";
        // The shift moves the point without a multiplication's error.
        QTest::newRow("0.64 shifted 3") << 0.64 << 0 << 3 << "640";
        // Moving the point three places gives 0.5, and that half then rounds up to 1.
        QTest::newRow("0.0005 shifted 3") << 0.0005 << 0 << 3 << "1";
        QTest::newRow("0.9996 shifted 3") << 0.9996 << 0 << 3 << "1000";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1 << 0 << "inf";
    }

    void fixedDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, shift);
        QTEST(formatFixed(value, decimals, shift), "text");
    }
};

QTEST_APPLESS_MAIN(NumberFormatTest)
#include "tst_number_format.moc"
