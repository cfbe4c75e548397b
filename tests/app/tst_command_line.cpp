/*
 * Checks what parseCommandLine() makes of the arguments: the action to take, the exit code, the
 * chosen options and the text to print. The parse() rows cover plain runs, help, version and the
 * mistakes that end in Fail. The other case covers the options that name sources and files to
 * scan, where relative paths depend on the current directory and so cannot be fixed strings in a
 * table.
 */
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include "app/command_line.h"
#include "support/test_support.h"

using Action = ostrel::CommandLine::Action;

// Lets the action be a test data column; the alias above names this same type.
Q_DECLARE_METATYPE(ostrel::CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QTEST_MAIN has made the application object before this runs, so qGuiApp can be dereferenced.
    void initTestCase()
    {
        ostrel::testing::prepareTestProcess(*qGuiApp);
    }

    // A mistake is expected to give exit code 2, while help and version give 0. The output parts
    // are fragments that must occur somewhere in the text, so the wording around them may change
    // without touching the rows.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<QStringList>("outputParts");

        QTest::newRow("nothing") << QStringList{} << Action::Run << 0 << "" << false << QStringList{};
        QTest::newRow("software") << QStringList{"--renderer", "software"} << Action::Run << 0 << "software" << false << QStringList{};
        // The value may follow an equals sign, as here, or be the next argument, as in the row
        // above.
        QTest::newRow("opengl, verbose") << QStringList{"--renderer=opengl", "--verbose"} << Action::Run << 0 << "opengl" << true << QStringList{};
        QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << 0 << "" << false
                              << QStringList{"--renderer <name>", "software|opengl", "--verbose", "--version",
                                             "--background", "--clamd <socket>"};
        QTest::newRow("short help") << QStringList{"-h"} << Action::ShowHelp << 0 << "" << false << QStringList{"--help"};
        // OSTREL_VERSION is a string literal that the compiler joins to the one before it, so the
        // row follows the version being built.
        QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << 0 << "" << false
                                 << QStringList{"Ostrel Security " OSTREL_VERSION};
        // The message has to repeat the wrong name and list the ones that are accepted.
        QTest::newRow("bad renderer") << QStringList{"--renderer", "vulkan"} << Action::Fail << 2 << "vulkan" << false
                                      << QStringList{"unknown renderer 'vulkan'", "software, opengl"};
        QTest::newRow("renderer without a value") << QStringList{"--renderer"} << Action::Fail << 2 << "" << false
                                                  << QStringList{"renderer", "--help"};
        QTest::newRow("unknown option") << QStringList{"--fast"} << Action::Fail << 2 << "" << false
                                        << QStringList{"fast", "--help"};
        QTest::newRow("stray argument") << QStringList{"file.txt"} << Action::Fail << 2 << "" << false
                                        << QStringList{"file.txt"};
        QTest::newRow("scan without paths") << QStringList{"--scan"} << Action::Fail << 2 << "" << false
                                            << QStringList{"--scan needs", "--help"};
        // Each option is fine alone; it is the pair that is refused, with a message of its own.
        QTest::newRow("background with paths") << QStringList{"--background", "--scan", "/tmp/a"} << Action::Fail << 2 << ""
                                               << false << QStringList{"--background scans no paths"};
        // Without --scan a file name is a stray argument, with or without --background, so the
        // message names the file.
        QTest::newRow("background with a stray argument") << QStringList{"--background", "file.txt"} << Action::Fail << 2
                                                          << "" << false << QStringList{"file.txt"};
        // The equals sign with nothing after it gives the option an empty value. That must be told
        // apart from leaving the option out, which is valid and leaves signatureFolder empty.
        QTest::newRow("signatures without a folder") << QStringList{"--signatures="} << Action::Fail << 2 << "" << false
                                                     << QStringList{"--signatures needs a folder"};
        QTest::newRow("clamd without a socket") << QStringList{"--clamd="} << Action::Fail << 2 << "" << false
                                                << QStringList{"--clamd needs a socket"};
    }

    // The options that choose sources and what to scan, made absolute so a
    // running window elsewhere can take them.
    void sourcesAndScanPaths()
    {
        // Relative paths are expected under this directory: started in /work, "db" becomes
        // "/work/db".
        const QString here = QDir::currentPath();
        const ostrel::CommandLine plain = ostrel::parseCommandLine({"ostrel-security"});
        QVERIFY(!plain.demo);
        QVERIFY(plain.signatureFolder.isEmpty());
        QVERIFY(plain.scanPaths.isEmpty());
        QVERIFY(!plain.background);
        const ostrel::CommandLine guard =
            ostrel::parseCommandLine({"ostrel-security", "--background", "--verbose", "--signatures", "db"});
        QCOMPARE(guard.action, Action::Run);
        QVERIFY(guard.background);
        QVERIFY(guard.verbose);
        QCOMPARE(guard.signatureFolder, here + "/db");
        QVERIFY(plain.clamdSocket.isEmpty());
        // A socket's path is kept as given: its length is limited.
        QCOMPARE(ostrel::parseCommandLine({"ostrel-security", "--clamd", "run/c.sock"}).clamdSocket, "run/c.sock");

        // The three arguments after --scan are all paths, kept in their order. The absolute one
        // stays as it is, space included, and "rel/b" gets the current directory in front. "%1" is
        // a legal file name that looks like a QString::arg() placeholder and must come through
        // unchanged.
        const ostrel::CommandLine command = ostrel::parseCommandLine(
            {"ostrel-security", "--demo", "--signatures", "db", "--scan", "/tmp/a file", "rel/b", "%1"});
        QCOMPARE(command.action, Action::Run);
        QVERIFY(command.demo);
        QCOMPARE(command.signatureFolder, here + "/db");
        QCOMPARE(command.scanPaths, (QStringList{"/tmp/a file", here + "/rel/b", here + "/%1"}));
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(int, exitCode);
        QFETCH(QString, renderer);
        QFETCH(bool, verbose);
        QFETCH(QStringList, outputParts);

        // The first argument is the program's own name, as in argv, so it goes in front of the
        // row's arguments; otherwise the first of them would be taken for it.
        const ostrel::CommandLine command = ostrel::parseCommandLine(QStringList{"ostrel-security"} + arguments);
        QCOMPARE(command.action, action);
        QCOMPARE(command.exitCode, exitCode);
        // The renderer and verbose columns count only for a run; for the other actions their
        // values in the rows are not compared. A run must also print nothing.
        if (action == Action::Run) {
            QCOMPARE(command.renderer, renderer);
            QCOMPARE(command.verbose, verbose);
            QVERIFY(command.output.isEmpty());
        }
        // Rows without parts pass through here unchecked. On a failure the whole output is shown,
        // not just the missing part.
        for (const QString &part : outputParts)
            QVERIFY2(command.output.contains(part), qPrintable(command.output));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
