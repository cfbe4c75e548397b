// The app's background pool: its own, bounded, and never waited for at quit.
#include <QCoreApplication>
#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/background_work.h"

using ostrel::platform::backgroundPool;

namespace {

const char *const kQuitWhileBlocked = "--quit-while-blocked";

// The child: work that never ends (a lookup that never answers) is running
// in the pool when the application object goes away and main returns.
int quitWhileBlocked(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto *never = new QSemaphore; // never released, never freed
    QSemaphore started;
    auto future = QtConcurrent::run(backgroundPool(), [never, &started] {
        started.release();
        never->acquire();
    });
    started.acquire();
    Q_UNUSED(future);
    return 0;
}

} // namespace

class BackgroundWorkTest : public QObject
{
    Q_OBJECT
private slots:
    void poolIsOurOwnAndBounded()
    {
        QVERIFY(backgroundPool() != QThreadPool::globalInstance());
        QCOMPARE(backgroundPool(), backgroundPool());
        QVERIFY(backgroundPool()->maxThreadCount() >= 2);
    }

    void quittingDoesNotWaitForRunningWork()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kQuitWhileBlocked)});
        QVERIFY(child.waitForStarted());
        // A bound for a broken build only (the child would hang for good); a
        // working one ends as soon as it has started its work.
        constexpr int kHangBoundMs = 60'000;
        const bool ended = child.waitForFinished(kHangBoundMs);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(ended, "quitting waited for background work");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardError(), QByteArray());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kQuitWhileBlocked) == 0)
        return quitWhileBlocked(argc, argv);
    QCoreApplication app(argc, argv);
    BackgroundWorkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_background_work.moc"
