// The change-password rules: the strength score over every length band and
// class count, its word and colour at the band edges, the requirement chips
// and the order of the submission checks.
#include <QTest>

#include "style/theme.h"
#include "security/password_rules.h"

using namespace ostrel;
using namespace ostrel::security;

// Each test function is paired with a _data slot of the same name where it needs rows, and Qt Test
// runs the function once per row. The rules are plain functions taking strings or a score, so no
// state passes between rows and their order doesn't matter.
class PasswordRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void strengthTable_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("accepted");

        // Every cell: length band × number of classes (upper, lower, digit, symbol).
        QTest::newRow("1-7, none") << QStringLiteral("~~~~~~~") << 0.00 << "Weak" << false;
        // The scores in the rows add up from two parts: 0.00, 0.20 or 0.40 for a length below 8,
        // from 8 to 11, or from 12 up, plus 0.15 for each class present. Here 0.00 + 0.15 = 0.15.
        // How many characters of one class there are makes no difference.
        QTest::newRow("1-7, one") << QStringLiteral("a") << 0.15 << "Weak" << false;
        QTest::newRow("1-7, two") << QStringLiteral("aB") << 0.30 << "Fair" << false;
        QTest::newRow("1-7, three") << QStringLiteral("aB3") << 0.45 << "Fair" << false;
        // Seven units with every class reach 4 × 0.15 = 0.60, a higher score than some accepted
        // rows have, yet the password is refused for its length alone.
        QTest::newRow("1-7, four") << QStringLiteral("aB3!xyz") << 0.60 << "Good" << false;
        QTest::newRow("8-11, none") << QStringLiteral("--------") << 0.20 << "Weak" << false;
        QTest::newRow("8-11, one") << QStringLiteral("abcdefgh") << 0.35 << "Fair" << false;
        // 0.20 + 2 × 0.15 = 0.50 is the lowest score accepted in this table. The highest one
        // refused at 8 units or more is 0.40, for twelve underscores.
        QTest::newRow("8-11, two") << QStringLiteral("abcd1234") << 0.50 << "Fair" << true;
        QTest::newRow("8-11, three") << QStringLiteral("Abcd1234xyz") << 0.65 << "Good" << true;
        QTest::newRow("8-11, four") << QStringLiteral("Abcd123!") << 0.80 << "Strong" << true;
        QTest::newRow("12+, none") << QStringLiteral("____________") << 0.40 << "Fair" << false;
        QTest::newRow("12+, one") << QStringLiteral("ABCDEFGHIJKL") << 0.55 << "Fair" << true;
        QTest::newRow("12+, two") << QStringLiteral("abcdef123456") << 0.70 << "Good" << true;
        QTest::newRow("12+, three") << QStringLiteral("Abcdef123456") << 0.85 << "Strong" << true;
        QTest::newRow("12+, four") << QStringLiteral("Abcdef12345#") << 1.00 << "Strong" << true;
        // 120 units still give 1.00, since length earns nothing more past 12 and a repeated class
        // counts once.
        QTest::newRow("12+, four, long") << QStringLiteral("Abcdef12345#").repeated(10) << 1.00 << "Strong" << true;

        QTest::newRow("empty") << QString() << 0.00 << "Weak" << false;
        // Outside the classes: no points, but the length counts UTF-16 units.
        QTest::newRow("accented letters") << QStringLiteral("éàüöñçÉÀ") << 0.20 << "Weak" << false;
        // These code points lie outside the basic plane, so each takes a surrogate pair: 4 × 2 = 8
        // units, which earns the 0.20 for length and no class points. The next row's 3 × 2 = 6
        // units stay below the band.
        QTest::newRow("four emoji are 8 units") << QStringLiteral("\U0001F600\U0001F601\U0001F602\U0001F603")
                                               << 0.20 << "Weak" << false;
        QTest::newRow("three emoji are 6 units") << QStringLiteral("\U0001F600\U0001F601\U0001F602") << 0.00
                                                << "Weak" << false;
        // Unicode counts these as letters and digits, so a class test built on QChar::isUpper or
        // isDigit would add points here. The expected 0.20 is for the eight units only.
        QTest::newRow("fullwidth letters and digits") << QStringLiteral("ＡＢｃｄ１２３４") << 0.20 << "Weak" << false;
        // Sixteen units with lower case as the one class: 0.40 + 0.15 = 0.55. The twelve marks
        // after the letters add length but no symbol points.
        QTest::newRow("symbols outside the class") << QStringLiteral("abcd-_~+=/\\'`;[]") << 0.55 << "Fair" << true;
    }

    void strengthTable()
    {
        QFETCH(QString, password);
        QFETCH(double, score);
        QFETCH(QString, label);
        QFETCH(bool, accepted);
        const double strength = passwordStrength(password);
        // The sum of decimal fractions can differ from the literal in its last bits, so the
        // comparison uses an absolute tolerance, which also works for a score of zero. The failure
        // text prints 17 significant digits, enough to tell any two doubles apart.
        QVERIFY2(qAbs(strength - score) < 1e-9, qPrintable(QString::number(strength, 'g', 17)));
        // The label is taken from the computed score, not from the table's literal. A sum that
        // rounded to just under 0.3, 0.6 or 0.8 would pass the tolerance above and still fail here
        // with the lower word.
        QCOMPARE(strengthLabel(strength), label);
        // Accepted: the change goes ahead once the other fields are in order
        // (a length below 8 is refused before the score counts).
        QCOMPARE(passwordChangeError(QStringLiteral("current"), password, password).isEmpty(), accepted);
        QVERIFY(strength >= 0.0 && strength <= 1.0);
    }

    void labelAndColourBands_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("0.0") << 0.0 << "Weak" << Theme::kRed500;
        // The long literal rounds to the same double as 0.3, so it is the subtraction that takes
        // the score below the edge. The offset of 1e-12 is small enough to catch a band comparison
        // that allows some slack.
        QTest::newRow("just below 0.3") << 0.29999999999999999 - 1e-12 << "Weak" << Theme::kRed500;
        QTest::newRow("0.3") << 0.3 << "Fair" << Theme::kOrange500;
        QTest::newRow("just below 0.6") << 0.6 - 1e-12 << "Fair" << Theme::kOrange500;
        QTest::newRow("0.6") << 0.6 << "Good" << Theme::kYellow700;
        QTest::newRow("just below 0.8") << 0.8 - 1e-12 << "Good" << Theme::kYellow700;
        QTest::newRow("0.8") << 0.8 << "Strong" << Theme::kGreen500;
        QTest::newRow("1.0") << 1.0 << "Strong" << Theme::kGreen500;
    }

    void labelAndColourBands()
    {
        QFETCH(double, score);
        QFETCH(QString, label);
        QFETCH(QRgb, colour);
        QCOMPARE(strengthLabel(score), label);
        // The colour goes through the level, not the label, so both mappings must change at the
        // same edges. fromRgba keeps the alpha byte of the constant, which makes opacity part of
        // the comparison.
        QCOMPARE(levels::levelColor(strengthLevel(score), ColorScheme()), QColor::fromRgba(colour));
    }

    // The band test names its colours by constant and would still pass if a constant changed. The
    // literal values here catch that.
    void paletteValues()
    {
        QCOMPARE(Theme::kRed500, 0xFFF44336u);
        QCOMPARE(Theme::kOrange500, 0xFFFF9800u);
        QCOMPARE(Theme::kYellow700, 0xFFFBC02Du);
        QCOMPARE(Theme::kGreen500, 0xFF4CAF50u);
    }

    void requirementChips_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<bool>>("met"); // 12+ chars, Uppercase, Number, Symbol

        QTest::newRow("empty") << QString() << QList<bool>{false, false, false, false};
        QTest::newRow("11 units") << QStringLiteral("abcdefghijk") << QList<bool>{false, false, false, false};
        // The chip turns on at exactly 12 units, while a password can be accepted from 8:
        // "abcd1234" passes the submission checks with the length, upper-case and symbol chips all
        // unmet.
        QTest::newRow("12 units") << QStringLiteral("abcdefghijkl") << QList<bool>{true, false, false, false};
        QTest::newRow("12, upper, lower, digit") << QStringLiteral("Abcdef123456")
                                                << QList<bool>{true, true, true, false};
        // Both ends of the range A to Z, so an exclusive comparison at one end would still pass
        // through the other letter but a wrong pair of bounds would not.
        QTest::newRow("A and Z") << QStringLiteral("AZ") << QList<bool>{false, true, false, false};
        QTest::newRow("0 and 9") << QStringLiteral("09") << QList<bool>{false, false, true, false};
        QTest::newRow("6 emoji are 12 units") << QStringLiteral("\U0001F600").repeated(6)
                                             << QList<bool>{true, false, false, false};
        // These are upper-case letters and a decimal digit in Unicode, but not in ASCII. No chip
        // may turn on, which rules out the Unicode-aware QChar tests.
        QTest::newRow("non-ASCII upper case and digits") << QStringLiteral("ÉÄ٣") << QList<bool>{false, false, false, false};
        QTest::newRow("double quote") << QStringLiteral("\"") << QList<bool>{false, false, false, true};
        QTest::newRow("bar") << QStringLiteral("|") << QList<bool>{false, false, false, true};
        QTest::newRow("less than") << QStringLiteral("<") << QList<bool>{false, false, false, true};
        QTest::newRow("dash, underscore, tilde") << QStringLiteral("-_~") << QList<bool>{false, false, false, false};
        QTest::newRow("brackets, slash, quote, space") << QStringLiteral("[]/' ;=+")
                                                      << QList<bool>{false, false, false, false};
    }

    void requirementChips()
    {
        QFETCH(QString, password);
        QFETCH(QList<bool>, met);
        const QList<PasswordRequirement> chips = passwordRequirements(password);
        // QCOMPARE leaves the function when it fails, so a shorter list never reaches the at()
        // calls below. The chips are compared by position, which makes their order part of the
        // rule.
        QCOMPARE(chips.size(), 4);
        const QStringList labels{"12+ chars", "Uppercase", "Number", "Symbol"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(chips.at(i).label, labels.at(i));
            QCOMPARE(chips.at(i).met, met.at(i));
        }
    }

    void everySymbolOfTheClass()
    {
        // Without a length argument fromUtf16 reads up to a terminating zero, so the array must
        // end with one.
        const QString symbols = QString::fromUtf16(kPasswordSymbols);
        // The fixed count keeps the loop below from passing on an empty or shortened set, and
        // makes adding a symbol a deliberate change here too.
        QCOMPARE(symbols.size(), 20);
        for (QChar symbol : symbols)
            QVERIFY2(containsSymbol(QString(symbol)), qPrintable(QString(symbol)));
        // Runs over printable ASCII from 0x21 to 0x7E, leaving out the space and the delete
        // character. Letters and digits are skipped, so the loop checks the punctuation that isn't
        // in the set.
        for (char16_t c = 0x21; c < 0x7F; ++c) {
            const QChar ch(c);
            if (!symbols.contains(ch) && !ch.isLetterOrNumber())
                QVERIFY2(!containsSymbol(QString(ch)), qPrintable(QString(ch)));
        }
    }

    void submissionChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");

        // The rows fix the order of refusal: missing current password, short new password,
        // mismatch, then weakness. Empty fields break more than one rule, and the first one
        // decides the message.
        QTest::newRow("all empty") << "" << "" << "" << "Please enter your current password";
        QTest::newRow("no current, good new") << "" << "Abcd123!" << "Abcd123!"
                                              << "Please enter your current password";
        // The current password is tested for being empty, not blank, so a single space gets
        // through to the length check.
        QTest::newRow("current of one space passes") << " " << "" << "" << "New password must be at least 8 characters";
        QTest::newRow("7 units with every class") << "old" << "aB3!xyz" << "aB3!xyz"
                                                  << "New password must be at least 8 characters";
        QTest::newRow("short beats mismatch") << "old" << "aB3!" << "other" << "New password must be at least 8 characters";
        QTest::newRow("differ in case only") << "old" << "Abcd123!" << "abcd123!" << "Passwords do not match";
        // "abcdefgh" scores 0.35 and would be refused as weak, but the confirmation is compared
        // first.
        QTest::newRow("mismatch beats weakness") << "old" << "abcdefgh" << "abcdefgi" << "Passwords do not match";
        QTest::newRow("eight lower-case letters") << "old" << "abcdefgh" << "abcdefgh"
                                                  << "Please choose a stronger password";
        QTest::newRow("accented letters only") << "old" << "éàüöñçÉÀ" << "éàüöñçÉÀ"
                                               << "Please choose a stronger password";
        QTest::newRow("8 lower-case and digits at 0.50") << "old" << "abcd1234" << "abcd1234" << "";
        QTest::newRow("12 with three classes") << "old" << "Abcdef123456" << "Abcdef123456" << "";
        // Four ASCII characters and two surrogate pairs make 4 + 2 × 2 = 8 units, so the length
        // check passes and the score is 0.20 + 4 × 0.15 = 0.80.
        QTest::newRow("four emoji and four classes") << "x" << "aB3!\U0001F600\U0001F601" << "aB3!\U0001F600\U0001F601"
                                                     << "";
    }

    void submissionChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        QCOMPARE(passwordChangeError(current, newPassword, confirmation), error);
    }
};

// Makes a core application without a GUI one, which is enough because QColor and the palette
// constants are plain values.
QTEST_GUILESS_MAIN(PasswordRulesTest)
#include "tst_password_rules.moc"
