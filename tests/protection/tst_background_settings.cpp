// What keeps the guard in the background: the settings that ask for it, its
// autostart entry (Exec quoting the way desktops read an Exec line),
// and the queue its files wait in.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/desktop_autostart.h"
#include "protection/background_settings.h"
#include "protection/scan_queue.h"

using ostrel::protection::ScanQueue;
using ostrel::scanning::ScanSettings;

class TestBackgroundSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsThatNeedTheGuard_data();
    void settingsThatNeedTheGuard();
    void execArgument_data();
    void execArgument();
    void autostartEntry();
    void applyingWritesAndRemovesTheEntry();
    void queueKeepsEachFileOnceWithinItsCapacity();

private:
    // Serves as the home folder for the whole run and is deleted with the test object.
    QTemporaryDir m_home;
};

void TestBackgroundSettings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_home.isValid());
    // Comes before any slot asks for the autostart folder, so the entry is written below the
    // temporary home and not in the user's own.
    qputenv("HOME", QFile::encodeName(m_home.path()));
}

// `anyOn` is what the settings ask for; the last two columns say whether the guard has work with
// and without the engine.
void TestBackgroundSettings::settingsThatNeedTheGuard_data()
{
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<bool>("anyOn");
    QTest::addColumn<bool>("workWithEngine");
    QTest::addColumn<bool>("workWithoutEngine");
    QTest::newRow("defaults: real-time on") << true << false << "Never" << true << true << false;
    QTest::newRow("all off") << false << false << "Never" << false << false << false;
    // Without the engine nothing runs: a simulated drive or scheduled scan
    // would claim a verdict no file gave.
    QTest::newRow("USB only") << false << true << "Never" << true << true << false;
    // A schedule is enough by itself, with real-time protection and USB scans both off.
    QTest::newRow("weekly only") << false << false << "Weekly" << true << true << false;
    QTest::newRow("daily and real-time") << true << false << "Daily" << true << true << false;
    QTest::newRow("empty schedule counts as none") << false << false << "" << false << false << false;
}

void TestBackgroundSettings::settingsThatNeedTheGuard()
{
    QFETCH(bool, realTime);
    QFETCH(bool, usb);
    QFETCH(QString, schedule);
    QFETCH(bool, anyOn);
    QFETCH(bool, workWithEngine);
    QFETCH(bool, workWithoutEngine);
    ScanSettings settings;
    // All three settings that matter are set from the row, so the defaults of `ScanSettings` have
    // no influence here.
    settings.realTimeProtection = realTime;
    settings.autoScanUsb = usb;
    settings.scanSchedule = schedule;
    // Settings of no concern to the guard change nothing.
    settings.deepScan = true;
    settings.notificationsEnabled = false;
    QCOMPARE(ostrel::protection::anyBackgroundSettingOn(settings), anyOn);
    QCOMPARE(ostrel::protection::guardHasWork(settings, true), workWithEngine);
    QCOMPARE(ostrel::protection::guardHasWork(settings, false), workWithoutEngine);
}

// An argument is escaped twice, first by the quoting rules of Exec and then as a string in a
// desktop file. The C++ literals add a third layer, so halve their backslashes to see what the
// file holds.
void TestBackgroundSettings::execArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QString>("expected"); // as written in the file; "-" for none
    QTest::newRow("plain") << "/usr/bin/ostrel-security" << false << "/usr/bin/ostrel-security";
    QTest::newRow("plain, quoted when asked") << "/usr/bin/ostrel-security" << true << "\"/usr/bin/ostrel-security\"";
    QTest::newRow("space") << "/opt/Ostrel Security/bin/app" << false << "\"/opt/Ostrel Security/bin/app\"";
    // The quote becomes \" inside the quoted argument, and the string rule doubles that backslash.
    // The file therefore holds two backslashes and the quote.
    QTest::newRow("double quote") << "/a\"b" << false << "\"/a\\\\\"b\"";
    QTest::newRow("dollar and backtick") << "/a$b`c" << false << "\"/a\\\\$b\\\\`c\"";
    // A literal backslash in a quoted argument takes four in the file.
    QTest::newRow("backslash") << "/a\\b" << false << "\"/a\\\\\\\\b\"";
    // A single percent sign would begin a field code such as %u. Doubling it needs no quotes, and
    // the next row shows that it happens inside quotes too.
    QTest::newRow("percent doubled, no quotes needed") << "/a%b" << false << "/a%%b";
    QTest::newRow("percent in quotes") << "/a %u" << false << "\"/a %%u\"";
    // These characters call for quotes around the argument but take no backslash within them.
    QTest::newRow("single quote, tilde, semicolon") << "/a'~;b" << false << "\"/a'~;b\"";
    // A tab is written as one backslash and a t: only the string rule applies to it, so nothing is
    // doubled.
    QTest::newRow("tab") << "/a\tb" << false << "\"/a\\tb\"";
    // A line break, like the control character below, makes the whole argument impossible; it is
    // not dropped or replaced.
    QTest::newRow("line break") << "/a\nb" << false << "-";
    QTest::newRow("control character") << QStringLiteral("/a\u0001b") << false << "-";
    // Even when quotes are asked for, an empty argument gives no result instead of a pair of
    // quotes.
    QTest::newRow("empty") << "" << true << "-";
    QTest::newRow("not ASCII") << "/home/zoë/bin/app" << false << "/home/zoë/bin/app";
}

void TestBackgroundSettings::execArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, always);
    QFETCH(QString, expected);
    const std::optional<QString> quoted = ostrel::protection::desktopExecArgument(argument, always);
    // The "-" represents a missing result, so no row may use an argument whose proper result is
    // "-".
    QCOMPARE(quoted.value_or(QStringLiteral("-")), expected);
}

void TestBackgroundSettings::autostartEntry()
{
    const std::optional<QString> entry = ostrel::protection::guardAutostartEntry(QStringLiteral("/opt/My Apps/ostrel-security"));
    QVERIFY(entry);
    const QStringList lines = entry->split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.constFirst(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    // The space in the path brings the quotes. The option stays outside them, or it would be read
    // as part of the program's name.
    QVERIFY(lines.contains(QStringLiteral("Exec=\"/opt/My Apps/ostrel-security\" --background")));
    QVERIFY(lines.contains(QStringLiteral("NoDisplay=true")));
    QVERIFY(lines.contains(QStringLiteral("X-GNOME-Autostart-enabled=true")));
    // No Exec can name a program whose path holds '=', nor a relative one.
    QVERIFY(!ostrel::protection::guardAutostartEntry(QStringLiteral("/opt/a=b/ostrel-security")));
    QVERIFY(!ostrel::protection::guardAutostartEntry(QStringLiteral("ostrel-security")));
}

void TestBackgroundSettings::applyingWritesAndRemovesTheEntry()
{
    // A stand-in for the guard's binary that notes how it was started.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QVERIFY(QDir(bin.path()).mkpath(QStringLiteral("with space")));
    // The space in the folder's name tests two things at once: the quoting in the entry and the
    // direct start of the program.
    const QString program = bin.filePath(QStringLiteral("with space/guard"));
    const QString marker = bin.filePath(QStringLiteral("started"));
    {
        // The inner block closes the script before it is run. Linux refuses to execute a file that
        // is still open for writing.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its arguments into the marker file, so the marker shows both that it
        // ran and how it was called.
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QString entryPath = ostrel::platform::autostartFolderPath() + QStringLiteral("/ostrel-security-guard.desktop");
    // Stops the test before anything is written if the autostart folder is not inside the
    // temporary home.
    QVERIFY(entryPath.startsWith(m_home.path()));

    ScanSettings on;
    // Turned off so that the daily schedule alone is the reason for the entry and the start.
    on.realTimeProtection = false;
    on.scanSchedule = QStringLiteral("Daily");
    ostrel::protection::applyBackgroundSettings(on, program);
    QFile entry(entryPath);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("Exec=\"" + program.toUtf8() + "\" --background\n"));
    entry.close();
    // Waits for content and not just for the file, because the shell creates the marker before
    // echo fills it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
    QFile started(marker);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(started.readAll(), QByteArray("--background\n"));
    started.close();
    // Removed so that a marker found at the end can only come from a later start.
    QVERIFY(QFile::remove(marker));

    ScanSettings off;
    // The other fields keep their defaults, so this also relies on those asking for no background
    // work.
    off.realTimeProtection = false;
    ostrel::protection::applyBackgroundSettings(off, program);
    QVERIFY(!QFileInfo::exists(entryPath));
    // Nothing is started for settings that need no guard; removing twice is no failure.
    ostrel::protection::applyBackgroundSettings(off, program);
    // An absence cannot be waited for, so a guard started by mistake gets 300 ms to leave its
    // marker.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(marker));
}

void TestBackgroundSettings::queueKeepsEachFileOnceWithinItsCapacity()
{
    // Room for three waiting files. The second push of /d/a takes no place, so /d/c still fits as
    // the third and /d/d is the first to be turned away.
    ScanQueue queue(3);
    QCOMPARE(queue.push({"/d/a", false}), ScanQueue::Push::Queued);
    QCOMPARE(queue.push({"/d/b", true}), ScanQueue::Push::Queued);
    QCOMPARE(queue.push({"/d/a", false}), ScanQueue::Push::AlreadyQueued);
    QCOMPARE(queue.push({"/d/c", false}), ScanQueue::Push::Queued);
    QCOMPARE(queue.push({"/d/d", false}), ScanQueue::Push::Full);
    QCOMPARE(queue.size(), 3);
    QCOMPARE(queue.highWater(), 3);
    const auto first = queue.pop();
    QVERIFY(first);
    QCOMPARE(first->path, QByteArray("/d/a"));
    // Once scanned, a file written again waits again.
    QCOMPARE(queue.push({"/d/a", false}), ScanQueue::Push::Queued);
    // /d/a went to the back when it was pushed again and did not regain its old place, so the
    // order is now b, c, a.
    QCOMPARE(queue.pop()->path, QByteArray("/d/b"));
    QCOMPARE(queue.pop()->path, QByteArray("/d/c"));
    QCOMPARE(queue.pop()->path, QByteArray("/d/a"));
    // An empty queue gives no value and does not wait for one.
    QVERIFY(!queue.pop());
    QVERIFY(queue.isEmpty());
    // The high-water mark keeps the largest size reached and does not fall as the queue empties.
    QCOMPARE(queue.highWater(), 3);
}

QTEST_GUILESS_MAIN(TestBackgroundSettings)
#include "tst_background_settings.moc"
