// Starts of the app at the same moment, as real processes (this program run
// again as a helper) over a real socket in the test's folder: exactly one of
// them serves, and the other hands its files over to it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/instance_start.h"
#include "platform/instance_channel.h"
#include "support/test_support.h"

using namespace ostrel;

namespace {

constexpr char kHelperOption[] = "--instance-start";

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The helper: one start of the app. It waits for the go file, so that all
// helpers start together, settles as the app's main does and says how:
// "serve" (then "received PATHS" for each hand-over, until the stop file
// appears), "handed-over" or "alone".
int runStart(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString socketPath = arguments.at(2);
    const QString goFile = arguments.at(3);
    const QStringList paths = arguments.mid(4);
    say("ready");
    while (!QFile::exists(goFile))
        QThread::usleep(200);
    InstanceStart start = startInstance(socketPath, paths);
    if (start.outcome == InstanceStart::Outcome::HandedOver) {
        say("handed-over");
        return 0;
    }
    if (start.outcome == InstanceStart::Outcome::RunAlone) {
        say("alone");
        return 0;
    }
    say("serve");
    start.server->setReceiver([](const QStringList &received) {
        say("received " + received.join(u'|').toUtf8());
        return true;
    });
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, &app, [&app, goFile] {
        if (QFile::exists(goFile + QStringLiteral(".stop")))
            app.quit();
    });
    stop.start(20);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

class InstanceStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::prepareTestProcess(*qGuiApp); }

    // Plain starts (no files) and starts with files, two at once, a few
    // times over, as a race shows only now and then.
    void startsAtOnce_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("two plain starts") << false;
        QTest::newRow("two starts with files") << true;
    }

    void startsAtOnce()
    {
        QFETCH(bool, withFiles);
        for (int round = 0; round < 5; ++round) {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString socketPath = folder.filePath(QStringLiteral("s"));
            if (QFile::encodeName(socketPath).size() > 100)
                QSKIP("The test's temporary folder lies too deep for a local socket");
            const QString goFile = folder.filePath(QStringLiteral("go"));

            std::vector<std::unique_ptr<QProcess>> starts;
            for (int i = 0; i < 2; ++i) {
                auto process = std::make_unique<QProcess>();
                QStringList arguments{QString::fromLatin1(kHelperOption), socketPath, goFile};
                if (withFiles)
                    arguments << QStringLiteral("/files/of/start%1").arg(i);
                process->start(QCoreApplication::applicationFilePath(), arguments);
                QVERIFY(process->waitForStarted(5000));
                starts.push_back(std::move(process));
            }
            for (auto &process : starts) {
                QTRY_VERIFY_WITH_TIMEOUT(process->canReadLine(), 10000);
                QCOMPARE(process->readLine().trimmed(), "ready");
            }
            QFile go(goFile);
            QVERIFY(go.open(QIODevice::WriteOnly));
            go.close();

            QList<QByteArray> outcomes;
            QProcess *server = nullptr;
            for (auto &process : starts) {
                QTRY_VERIFY_WITH_TIMEOUT(process->canReadLine(), 10000);
                outcomes.append(process->readLine().trimmed());
                if (outcomes.constLast() == "serve")
                    server = process.get();
            }
            QCOMPARE(outcomes.count("serve"), 1);
            QCOMPARE(outcomes.count(withFiles ? "handed-over" : "alone"), 1);

            // The one that serves has the other's files, or takes the next ones.
            if (!withFiles) {
                auto handOver = QtConcurrent::run([socketPath] {
                    return platform::handOverScanPaths(socketPath, {QStringLiteral("/files/later")});
                });
                QTRY_VERIFY(handOver.isFinished());
                QCOMPARE(handOver.result(), platform::HandOver::Delivered);
            }
            QTRY_VERIFY_WITH_TIMEOUT(server->canReadLine(), 5000);
            const QByteArray received = server->readLine().trimmed();
            QVERIFY2(received == "received /files/later" || received == "received /files/of/start0"
                         || received == "received /files/of/start1",
                     received.constData());

            QFile stop(goFile + QStringLiteral(".stop"));
            QVERIFY(stop.open(QIODevice::WriteOnly));
            stop.close();
            for (auto &process : starts) {
                QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(5000));
                QCOMPARE(process->exitCode(), 0);
            }
        }
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], kHelperOption) == 0)
        return runStart(argc, argv);
    QGuiApplication app(argc, argv);
    InstanceStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instance_start.moc"
