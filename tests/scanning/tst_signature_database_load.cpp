// Loading a signature folder the way the engine means it, over databases the
// test builds with the engine's own sigtool, and updating the app's folder
// with the real freshclam against a mirror on 127.0.0.1 that fails.
//
// What the engine accepts from a test-made database: `sigtool --build
// --unsigned` writes a .cud file (a .cvd without a digital signature). The
// engine loads a .cud on its own or from a folder with the standard options,
// and reports its signatures with ".UNOFFICIAL" after their names. A .cvd or
// .cld without a valid digital signature is refused ("Can't verify database
// integrity"), and the engine verifies a .cvd before it looks for a newer
// .cld beside it, so the engine's own choice between two copies cannot be
// shown with unsigned files. The test therefore puts an older unsigned copy
// named .cvd beside a newer .cud of the same database: the load must leave the
// older copy out (had it been handed to the engine, the load would fail).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "platform/signature_database.h"
#include "platform/signature_engine.h"
#include "scanning/detection_service.h"
#include "scanning/signature_freshness.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace ostrel::scanning;
using ostrel::testing::md5SignatureLine;

namespace {

constexpr int kLimitMs = 60000;

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// Builds daily.cud of `version` holding one MD5 signature for `content` and
// copies it to `target`.
void buildDaily(int version, const QByteArray &content, const QByteArray &signature, const QString &target)
{
    QTemporaryDir work;
    writeFile(work.path() + "/COPYING", "test database\n");
    writeFile(work.path() + "/daily.hdb", md5SignatureLine(content, signature));
    QProcess sigtool;
    sigtool.setWorkingDirectory(work.path());
    sigtool.start("sigtool", {"--build=daily.cud", "--unsigned", "--no-cdiff", "--datadir=.",
                              QStringLiteral("--cvd-version=%1").arg(version)});
    QVERIFY2(sigtool.waitForStarted(), "sigtool (Debian package clamav) is needed");
    sigtool.write("tester\n"); // the builder's name it asks for
    sigtool.closeWriteChannel();
    QVERIFY(sigtool.waitForFinished(kLimitMs));
    QVERIFY2(QFile::exists(work.path() + "/daily.cud"), sigtool.readAll().constData());
    QFile::remove(target);
    QVERIFY(QFile::copy(work.path() + "/daily.cud", target));
}

const QByteArray kOld = "ostrel: content only the older database knows\n";
const QByteArray kNew = "ostrel: content only the newer database knows\n";

QString scan(const platform::SignatureEngine &engine, const QString &path)
{
    const platform::SignatureScan result = engine.scanFile(path);
    return result.outcome == platform::SignatureScan::Outcome::Found ? result.signature
           : result.outcome == platform::SignatureScan::Outcome::Clean ? QStringLiteral("clean")
                                                                        : result.error;
}

// The names and contents of a folder's files, to see it unchanged.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name == QLatin1String("freshclam.dat")) // freshclam's own state, not the database
            continue;
        QFile file(folder + "/" + name);
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return files;
}

} // namespace

class TestSignatureDatabaseLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyTheNewerCopyApplies();
    void folderLoadsAsOneAndCountsFiles();
    void cancelledLoadStops();
    void freshness_data();
    void freshness();
    void updateFailures_data();
    void updateFailures();

private:
    QTemporaryDir m_samples;
};

void TestSignatureDatabaseLoad::initTestCase()
{
    QVERIFY(m_samples.isValid());
    writeFile(m_samples.path() + "/old.txt", kOld);
    writeFile(m_samples.path() + "/new.txt", kNew);
}

void TestSignatureDatabaseLoad::onlyTheNewerCopyApplies()
{
    QTemporaryDir folder;
    buildDaily(5, kOld, "Test.Old", folder.path() + "/daily.cvd");
    buildDaily(6, kNew, "Test.New", folder.path() + "/daily.cud");

    const platform::SignatureEngine::Loaded loaded = platform::SignatureEngine::load(folder.path());
    QVERIFY2(loaded.engine, qPrintable(loaded.error));
    QCOMPARE(loaded.signatures, 1u);
    QCOMPARE(scan(*loaded.engine, m_samples.path() + "/new.txt"), QStringLiteral("Test.New.UNOFFICIAL"));
    QCOMPARE(scan(*loaded.engine, m_samples.path() + "/old.txt"), QStringLiteral("clean"));
}

void TestSignatureDatabaseLoad::folderLoadsAsOneAndCountsFiles()
{
    QTemporaryDir folder;
    buildDaily(6, kNew, "Test.New", folder.path() + "/daily.cud");
    writeFile(folder.path() + "/local.hdb", md5SignatureLine(kOld, "Test.Local"));
    QVERIFY(platform::selectDatabaseFiles(folder.path(), QDateTime::currentSecsSinceEpoch()).wholeFolder);
    auto progress = std::make_shared<platform::LoadProgress>();
    QTemporaryDir temp;
    const platform::SignatureEngine::Loaded loaded =
        platform::SignatureEngine::load(folder.path(), {.tempFolder = temp.path(), .progress = progress});
    QVERIFY2(loaded.engine, qPrintable(loaded.error));
    QCOMPARE(loaded.signatures, 2u);
    QCOMPARE(progress->filesTotal.load(), 2);
    QCOMPARE(progress->filesLoaded.load(), 2);
    QCOMPARE(scan(*loaded.engine, m_samples.path() + "/old.txt"), QStringLiteral("Test.Local.UNOFFICIAL"));
}

void TestSignatureDatabaseLoad::cancelledLoadStops()
{
    QTemporaryDir folder;
    writeFile(folder.path() + "/a.hdb", md5SignatureLine(kOld, "Test.A"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.path() + "/b.hdb").constData(), 0600), 0); // file by file
    auto progress = std::make_shared<platform::LoadProgress>();
    progress->cancel = true;
    const platform::SignatureEngine::Loaded loaded = platform::SignatureEngine::load(folder.path(), {.progress = progress});
    QVERIFY(!loaded.engine);
    QCOMPARE(loaded.failure, platform::SignatureEngine::Loaded::Failure::Cancelled);
}

void TestSignatureDatabaseLoad::freshness_data()
{
    QTest::addColumn<qint64>("age"); // seconds; negative: no build time
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stale");
    constexpr qint64 hour = 3600;
    constexpr qint64 day = 24 * hour;
    QTest::newRow("none") << qint64(-1) << "Signature age unknown: no official database file" << false;
    QTest::newRow("just now") << qint64(59 * 60) << "Signatures updated less than an hour ago" << false;
    QTest::newRow("built ahead of the clock") << -hour / 2 << "Signatures updated less than an hour ago" << false;
    QTest::newRow("1 hour") << hour << "Signatures updated 1 hour ago" << false;
    QTest::newRow("23 hours") << 23 * hour + 59 * 60 << "Signatures updated 23 hours ago" << false;
    QTest::newRow("1 day") << day << "Signatures updated 1 day ago" << false;
    QTest::newRow("2 days") << 2 * day + 5 * hour << "Signatures updated 2 days ago" << false;
    QTest::newRow("exactly 7 days") << 7 * day << "Signatures updated 7 days ago" << false;
    QTest::newRow("past 7 days") << 7 * day + 1 << "Signatures are 7 days old" << true;
    QTest::newRow("12 days") << 12 * day + hour << "Signatures are 12 days old" << true;
}

void TestSignatureDatabaseLoad::freshness()
{
    QFETCH(qint64, age);
    constexpr qint64 now = 1'797'000'000;
    const std::optional<qint64> built = age == -1 ? std::nullopt : std::optional<qint64>(now - age);
    const Freshness freshness = signatureFreshness(built, now);
    QTEST(freshness.text, "text");
    QTEST(freshness.stale, "stale");
}

void TestSignatureDatabaseLoad::updateFailures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("message");
    const QString unchanged = " The signatures in use are unchanged.";
    QTest::newRow("404") << "404" << 1 << "The update server refused the request." + unchanged;
    // freshclam takes a 429 on its first look at a file for a bad header and
    // keeps the mirror's cool-down; from the next run on it says so.
    QTest::newRow("429 with Retry-After") << "429" << 2
                                          << "The update server asks to wait before the next update. Try again later."
                                                 + unchanged;
    QTest::newRow("garbage") << "garbage" << 1 << "The update server did not send a valid signature database." + unchanged;
    QTest::newRow("cut connection") << "cut" << 1 << "The download broke off before it was complete." + unchanged;
    QTest::newRow("nobody listening") << "closed" << 1
                                      << "Could not reach the update server. Check the network connection." + unchanged;
}

void TestSignatureDatabaseLoad::updateFailures()
{
    QFETCH(QString, mode);
    QFETCH(int, runs);
    QFETCH(QString, message);
    const QString freshclam = QStandardPaths::findExecutable("freshclam");
    QVERIFY2(!freshclam.isEmpty(), "freshclam (Debian package clamav-freshclam) is needed");

    QTemporaryDir work;
    const QString app = work.path() + "/data/signatures";
    const QString system = work.path() + "/system";
    QVERIFY(QDir().mkpath(app) && QDir().mkpath(system));
    buildDaily(6, kNew, "Test.New", app + "/daily.cud");
    const QMap<QString, QByteArray> before = snapshot(app);

    QProcess mirror;
    const QString portFile = work.path() + "/port";
    QString url = "http://127.0.0.1:9"; // the discard port: nothing listens there
    if (mode != "closed") {
        mirror.setProcessChannelMode(QProcess::ForwardedChannels);
        mirror.start(OSTREL_PYTHON, {QFINDTESTDATA("signature_mirror.py"), mode, portFile});
        QVERIFY(mirror.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(portFile), 10000);
        QFile port(portFile);
        QVERIFY(port.open(QIODevice::ReadOnly));
        url = "http://127.0.0.1:" + QString::fromLatin1(port.readAll()).trimmed();
    }

    DetectionService detection({.output = [](const QString &) {}, .systemFolder = system, .appFolder = app,
                                .askSystem = false, .freshclamProgram = freshclam, .mirror = url});
    QTRY_COMPARE_WITH_TIMEOUT(detection.updateMode(), DetectionService::UpdateMode::ByApp, kLimitMs);
    QCOMPARE(detection.databaseFolder(), app); // the app's folder holds the newer database
    for (int run = 0; run < runs; ++run) {
        QSignalSpy finished(&detection, &DetectionService::updateFinished);
        detection.updateNow();
        QVERIFY(detection.updating());
        QVERIFY(finished.wait(kLimitMs));
        QVERIFY(!detection.updating());
    }
    QVERIFY(detection.updateFailed());
    QCOMPARE(detection.updateMessage(), message);
    QCOMPARE(snapshot(app), before);
    QVERIFY(!QFileInfo::exists(app + ".staging"));
    if (mirror.state() != QProcess::NotRunning) {
        mirror.kill();
        mirror.waitForFinished();
    }
}

QTEST_MAIN(TestSignatureDatabaseLoad)
#include "tst_signature_database_load.moc"
