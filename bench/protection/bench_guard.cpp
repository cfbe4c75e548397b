// Prints what real-time protection costs, against a baseline measured in the
// same run:
//   rest     the process's CPU time while the guard watches and nothing
//            happens, over OSTREL_BENCH_REST_SECONDS (10 unless set), against
//            an idle event loop without a guard over the same time
//   latency  the time from a signed file's close in a watched folder to its
//            threat being recorded in the history (and, where a notification
//            server answers on the session bus, to its notification), the
//            median of OSTREL_BENCH_RUNS files (20 unless set), against a plain
//            scan of the same file by the same engine
// It works in a folder of its own under the current folder (run it from the
// build folder), with a signature database it makes.
//
//   build/bench/protection/bench_guard [rest|latency ...]
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>

#include "platform/app_folders.h"
#include "platform/desktop_notifications.h"
#include "platform/signature_engine.h"
#include "protection/guard.h"

using ostrel::protection::Guard;

namespace {

QTextStream out(stdout);
const QByteArray kPayload = "ostrel signed payload: not a real program\n";

qint64 envOr(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// User and system CPU time of the process so far, in microseconds.
qint64 cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000 + usage.ru_utime.tv_usec
           + usage.ru_stime.tv_usec;
}

// The CPU share of the process while its event loop runs for `seconds`.
double idleShare(qint64 seconds)
{
    const qint64 before = cpuMicroseconds();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    loop.exec();
    return double(cpuMicroseconds() - before) / double(seconds * 1'000'000) * 100.0;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList parts = app.arguments().mid(1);
    if (parts.isEmpty())
        parts = {QStringLiteral("rest"), QStringLiteral("latency")};

    QTemporaryDir work(QDir::currentPath() + QStringLiteral("/bench-guard-XXXXXX"));
    if (!work.isValid())
        return 1;
    QDir(work.path()).mkpath(QStringLiteral("signatures"));
    QDir(work.path()).mkpath(QStringLiteral("watched"));
    QDir(work.path()).mkpath(QStringLiteral("data"));
    ostrel::platform::overrideSupportDirectory(work.filePath(QStringLiteral("data")));
    const QByteArray md5 = QCryptographicHash::hash(kPayload, QCryptographicHash::Md5).toHex();
    writeFile(work.filePath(QStringLiteral("signatures/bench.hdb")),
              md5 + ':' + QByteArray::number(kPayload.size()) + ":Win.Trojan.OstrelPayload-1\n");
    const auto loaded = ostrel::platform::SignatureEngine::load(work.filePath(QStringLiteral("signatures")));
    if (!loaded.engine) {
        out << "the signature database did not load: " << loaded.error << Qt::endl;
        return 1;
    }
    const QString watched = work.filePath(QStringLiteral("watched"));
    ostrel::platform::DesktopNotifications notifications;
    notifications.setDiagnostics([](const QString &line) { out << "  (" << line << ")" << Qt::endl; });
    Guard guard(loaded.engine, loaded.engine, {.locations = {{watched, false}}, .linkRoot = work.path(), .show = [](const auto &) {}},
                &notifications);

    if (parts.contains(QStringLiteral("rest"))) {
        const qint64 seconds = envOr("OSTREL_BENCH_REST_SECONDS", 10);
        const double baseline = idleShare(seconds);
        guard.start();
        const double guarded = idleShare(seconds);
        out << "rest: guard watching " << QString::number(guarded, 'f', 3) << " % of a core over " << seconds
            << " s; idle event loop " << QString::number(baseline, 'f', 3) << " %" << Qt::endl;
    }
    if (parts.contains(QStringLiteral("latency"))) {
        guard.start();
        const qint64 runs = envOr("OSTREL_BENCH_RUNS", 20);
        QList<double> toRecord;
        QList<double> toNotice;
        QList<double> plain;
        QElapsedTimer clock;
        for (qint64 run = 0; run < runs; ++run) {
            const QString path = watched + QStringLiteral("/payload-%1.exe").arg(run);
            QEventLoop loop;
            bool recorded = false;
            bool noticed = false;
            const auto recordedConnection = QObject::connect(&guard, &Guard::threatRecorded, &loop, [&] {
                toRecord.append(double(clock.nsecsElapsed()) / 1e6);
                recorded = true;
            });
            const auto noticedConnection = QObject::connect(&guard, &Guard::notified, &loop, [&] {
                toNotice.append(double(clock.nsecsElapsed()) / 1e6);
                noticed = true;
                loop.quit();
            });
            QTimer deadline;
            deadline.setSingleShot(true);
            QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
            QObject::connect(&guard, &Guard::threatRecorded, &loop, [&] { deadline.start(2000); });
            {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(kPayload) != kPayload.size())
                    return 1;
                clock.start(); // the close is the moment the guard may act
            }
            if (!recorded || !noticed)
                loop.exec();
            QObject::disconnect(recordedConnection);
            QObject::disconnect(noticedConnection);
            QElapsedTimer scan;
            scan.start();
            loaded.engine->scanFile(path);
            plain.append(double(scan.nsecsElapsed()) / 1e6);
            QFile::remove(path);
        }
        const double record = median(toRecord);
        const double direct = median(plain);
        out << "latency (median of " << runs << "): close to history record " << QString::number(record, 'f', 2)
            << " ms; plain scan " << QString::number(direct, 'f', 2) << " ms; ratio "
            << QString::number(direct > 0 ? record / direct : 0.0, 'f', 1) << Qt::endl;
        if (toNotice.isEmpty())
            out << "latency: no notification was shown (no notification server on the session bus)" << Qt::endl;
        else
            out << "latency: close to notification " << QString::number(median(toNotice), 'f', 2) << " ms ("
                << toNotice.size() << " shown)" << Qt::endl;
    }
    ostrel::platform::overrideSupportDirectory({});
    return 0;
}
