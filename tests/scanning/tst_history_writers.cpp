// The history written by two processes at once: the window's store and
// the background guard's appends.
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/app_folders.h"
#include "scanning/scan_history.h"
#include "scanning/scan_storage.h"

using ostrel::scanning::ScanDateTime;
using ostrel::scanning::ScanResult;

namespace {

// The test binary starts itself again with this flag as its first argument, and main() then runs
// appendScans() instead of the tests.
constexpr auto kWriterFlag = "--append-scans";
// The override set in init() holds only inside its own process, so the folder reaches the child
// through this environment variable.
constexpr auto kFolderVariable = "OSTREL_TEST_HISTORY_FOLDER";

// Splits `second` into minute and second: 75 gives 08:01:15. The hour stays at 8, so `second` must
// be below 3600 for a valid time.
ScanResult scan(const QString &target, int second, int microsecond = 0)
{
    ScanResult result;
    result.dateTime = ScanDateTime(2026, 12, 18, 8, second / 60, second % 60, microsecond);
    result.type = QStringLiteral("Folder Scan");
    result.targetPath = target;
    result.scannedFiles = 1;
    return result;
}

// The child: appends `count` scans named after `tag`, one at a time.
int appendScans(const QString &tag, int count)
{
    ostrel::platform::overrideSupportDirectory(qEnvironmentVariable(kFolderVariable));
    for (int i = 0; i < count; ++i) {
        // Both writers give their scan number 7 the same time, 08:00:07.000007, and only the
        // target differs. A merge that matched scans by time alone would therefore drop one of the
        // two.
        if (!ostrel::scanning::appendScanRecord(scan(QStringLiteral("/%1/%2").arg(tag).arg(i), i % 3600, i)))
            return 1;
    }
    return 0;
}

QStringList targetsIn(const QList<ScanResult> &history)
{
    QStringList targets;
    for (const ScanResult &result : history)
        targets << result.targetPath.value_or(QString());
    return targets;
}

} // namespace

class HistoryWritersTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        ostrel::platform::overrideSupportDirectory(m_root->path());
    }
    void cleanup()
    {
        // Waits while the folder is still overridden and still exists, so that a queued write
        // cannot go elsewhere.
        ostrel::scanning::ScanHistoryStore::waitForFiles();
        ostrel::platform::overrideSupportDirectory({});
    }

    void twoProcessesAppendingAtOnceLoseNothing()
    {
        constexpr int kEach = 500;
        QList<QProcess *> writers;
        for (const QString &tag : {QStringLiteral("a"), QStringLiteral("b")}) {
            auto *writer = new QProcess(this);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(kFolderVariable), m_root->path());
            writer->setProcessEnvironment(environment);
            writer->setProcessChannelMode(QProcess::ForwardedChannels);
            // Both children are started before either is waited for. Waiting inside this loop
            // would run them one after the other, and their appends would never overlap.
            writer->start(QCoreApplication::applicationFilePath(),
                          {QLatin1String(kWriterFlag), tag, QString::number(kEach)});
            writers << writer;
        }
        for (QProcess *writer : std::as_const(writers)) {
            QVERIFY(writer->waitForFinished(300000));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer->exitCode(), 0);
        }
        const auto history = ostrel::scanning::loadHistoryFile();
        QVERIFY(history.entries);
        QVERIFY(history.complete);
        const QStringList targets = targetsIn(*history.entries);
        // The count shows a lost or an extra scan. The set of distinct targets below also catches
        // one scan lost while another was written twice, which leaves the count at 1000.
        QCOMPARE(targets.size(), 2 * kEach);
        QCOMPARE(QSet<QString>(targets.cbegin(), targets.cend()).size(), 2 * kEach);
    }

    // The window's store keeps what another process added, shows it, and its
    // own scans recorded meanwhile stay too.
    void storeFollowsScansAddedFromOutside()
    {
        ostrel::scanning::ScanHistoryStore store;
        QSignalSpy loaded(&store, &ostrel::scanning::ScanHistoryStore::loaded);
        store.load();
        QTRY_COMPARE(loaded.size(), 1);
        store.record(scan(QStringLiteral("/window/1"), 10));
        // The store's own save has to be in the file before the outside append, so that the append
        // adds to /window/1.
        ostrel::scanning::ScanHistoryStore::waitForFiles();

        // The guard's scan lands in the file; the store reads it again.
        QVERIFY(ostrel::scanning::appendScanRecord(scan(QStringLiteral("/guard/1"), 20)));
        QTRY_COMPARE(targetsIn(store.results()), (QStringList{"/guard/1", "/window/1"}));

        // A scan of the window saved after another outside one keeps both.
        QVERIFY(ostrel::scanning::appendScanRecord(scan(QStringLiteral("/guard/2"), 30)));
        // Recorded without first waiting for the store to show /guard/2, so the save may start
        // from a list that lacks it.
        store.record(scan(QStringLiteral("/window/2"), 40));
        ostrel::scanning::ScanHistoryStore::waitForFiles();
        const auto history = ostrel::scanning::loadHistoryFile();
        QVERIFY(history.entries);
        QCOMPARE(targetsIn(*history.entries), (QStringList{"/window/2", "/guard/2", "/guard/1", "/window/1"}));
        QTRY_COMPARE(targetsIn(store.results()), targetsIn(*history.entries));
    }

    // A save merges what it did not see, without the lock-holder's help: a
    // HistoryFile that read the file before another writer added to it.
    void saveKeepsScansItDidNotRead()
    {
        ostrel::scanning::HistoryFile window;
        // The folder is new and holds no history yet; a missing file has to load as an empty list,
        // not as a failure.
        QVERIFY(window.load().entries);
        QList<ScanResult> list{scan(QStringLiteral("/window/1"), 5)};
        QVERIFY(window.save(list, 1));
        QVERIFY(ostrel::scanning::appendScanRecord(scan(QStringLiteral("/guard/1"), 7)));
        // Older than /window/1 (second 3 against 5), so the merge has to sort by time. Putting
        // unseen scans in front would give the wrong order; expected are seconds 9, 7, 5, 3.
        QVERIFY(ostrel::scanning::appendScanRecord(scan(QStringLiteral("/guard/0"), 3)));
        list.prepend(scan(QStringLiteral("/window/2"), 9));
        QVERIFY(window.save(list, 1));
        const auto history = ostrel::scanning::loadHistoryFile();
        QCOMPARE(targetsIn(*history.entries), (QStringList{"/window/2", "/guard/1", "/window/1", "/guard/0"}));
        // Scans the window had saved and another writer kept stay once.
        list.prepend(scan(QStringLiteral("/window/3"), 11));
        // `list` still holds only the window's three scans. The file has four, two of them the
        // window's own, so the result is five entries and not seven.
        QVERIFY(window.save(list, 1));
        QCOMPARE(targetsIn(*ostrel::scanning::loadHistoryFile().entries),
                 (QStringList{"/window/3", "/window/2", "/guard/1", "/window/1", "/guard/0"}));
        QVERIFY(QFileInfo::exists(m_root->filePath(QStringLiteral("ostrel/history.json.lock"))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

int main(int argc, char *argv[])
{
    // Four arguments are the program, the flag, the tag and the count. The value returned here
    // becomes the exit code the parent compares with 0.
    if (argc == 4 && qstrcmp(argv[1], kWriterFlag) == 0)
        return appendScans(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    HistoryWritersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history_writers.moc"
