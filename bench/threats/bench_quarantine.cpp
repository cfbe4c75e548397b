// Prints how moving files into the quarantine vault and back compares with
// `cp` of the same data, measured in the same run and folder:
//   large   one file of OSTREL_BENCH_LARGE_MB megabytes (1024 unless set):
//           quarantine and restore MB/s against `cp` MB/s, and their ratios
//   small   OSTREL_BENCH_SMALL_FILES files of 4 KB (1000 unless set):
//           files/s against `cp` of each file
// A quarantine reads the file, writes the neutralised copy, syncs it, reads
// it back to check its hash and unlinks the original; a restore reads and
// checks the copy and writes and syncs the file. `cp` only copies (no sync),
// so a second baseline runs `cp` and then `sync` on the copy (what the vault's
// durability costs at the least): the first ratio is the price of the safety,
// the second how near the vault comes to a durable copy.
//
//   build/bench/threats/bench_quarantine [large|small ...]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

#include "platform/quarantine_vault.h"

using namespace ostrel::platform;

namespace {

QTextStream out(stdout);

qint64 envOr(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

void writeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chunk(1024 * 1024, '\0');
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 31) ^ (i >> 8));
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        file.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
}

DetectedFile detected(const QString &path)
{
    DetectedFile file;
    file.nativePath = QFile::encodeName(path);
    file.displayPath = path;
    struct stat info = {};
    ::lstat(file.nativePath.constData(), &info);
    file.identity = {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    file.signature = QStringLiteral("Bench.Test-1");
    return file;
}

// Seconds `cp` takes to copy each source to its target, in one process per
// file; with `durable`, each copy is then synced to disk by `sync FILE`.
double cpSeconds(const QStringList &sources, const QString &targetFolder, bool durable)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &source : sources) {
        const QString target = targetFolder + QLatin1Char('/') + QFileInfo(source).fileName();
        QFile::remove(target);
        if (QProcess::execute(QStringLiteral("cp"), {source, target}) != 0)
            qFatal("cp failed");
        if (durable && QProcess::execute(QStringLiteral("sync"), {target}) != 0)
            qFatal("sync failed");
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Timing
{
    double quarantine = 0;
    double restore = 0;
};

Timing moveAndBack(const QStringList &files, const QString &vaultFolder)
{
    QuarantineVault vault(vaultFolder);
    QList<DetectedFile> found;
    for (const QString &file : files)
        found.append(detected(file));
    QElapsedTimer timer;
    timer.start();
    QStringList ids;
    for (const DetectedFile &file : found) {
        const VaultOutcome outcome = vault.quarantine(file);
        if (!outcome.ok())
            qFatal("quarantine failed: %s", qPrintable(outcome.error));
        ids.append(outcome.item.id);
    }
    Timing timing;
    timing.quarantine = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    for (const QString &id : ids) {
        const VaultOutcome outcome = vault.restore(id);
        if (!outcome.ok())
            qFatal("restore failed: %s", qPrintable(outcome.error));
    }
    timing.restore = double(timer.nsecsElapsed()) / 1e9;
    return timing;
}

void large(const QString &root)
{
    const qint64 megabytes = envOr("OSTREL_BENCH_LARGE_MB", 1024);
    const QString folder = root + QStringLiteral("/large");
    QDir().mkpath(folder + QStringLiteral("/copy"));
    const QString file = folder + QStringLiteral("/large.bin");
    writeFile(file, megabytes * 1024 * 1024);
    const double cp = cpSeconds({file}, folder + QStringLiteral("/copy"), false);
    const double cpSync = cpSeconds({file}, folder + QStringLiteral("/copy"), true);
    QFile::remove(folder + QStringLiteral("/copy/large.bin"));
    const Timing timing = moveAndBack({file}, root + QStringLiteral("/vault"));
    const double mb = double(megabytes);
    out << QStringLiteral("large: %1 MB  cp %2 MB/s  cp+sync %3 MB/s  quarantine %4 MB/s (x%5, x%6)  "
                          "restore %7 MB/s (x%8, x%9)\n")
               .arg(megabytes)
               .arg(mb / cp, 0, 'f', 1)
               .arg(mb / cpSync, 0, 'f', 1)
               .arg(mb / timing.quarantine, 0, 'f', 1)
               .arg(cp / timing.quarantine, 0, 'f', 2)
               .arg(cpSync / timing.quarantine, 0, 'f', 2)
               .arg(mb / timing.restore, 0, 'f', 1)
               .arg(cp / timing.restore, 0, 'f', 2)
               .arg(cpSync / timing.restore, 0, 'f', 2);
    QFile::remove(file);
}

void small(const QString &root)
{
    const qint64 count = envOr("OSTREL_BENCH_SMALL_FILES", 1000);
    const QString folder = root + QStringLiteral("/small");
    QDir().mkpath(folder + QStringLiteral("/copy"));
    QStringList files;
    for (qint64 i = 0; i < count; ++i) {
        files.append(folder + QStringLiteral("/file-%1.bin").arg(i));
        writeFile(files.last(), 4096);
    }
    const double cp = cpSeconds(files, folder + QStringLiteral("/copy"), false);
    const double cpSync = cpSeconds(files, folder + QStringLiteral("/copy"), true);
    const Timing timing = moveAndBack(files, root + QStringLiteral("/vault"));
    const double n = double(count);
    out << QStringLiteral("small: %1 files of 4 KB  cp %2 files/s  cp+sync %3 files/s  quarantine %4 files/s (x%5, x%6)  "
                          "restore %7 files/s (x%8, x%9)\n")
               .arg(count)
               .arg(n / cp, 0, 'f', 0)
               .arg(n / cpSync, 0, 'f', 0)
               .arg(n / timing.quarantine, 0, 'f', 0)
               .arg(cp / timing.quarantine, 0, 'f', 2)
               .arg(cpSync / timing.quarantine, 0, 'f', 2)
               .arg(n / timing.restore, 0, 'f', 0)
               .arg(cp / timing.restore, 0, 'f', 2)
               .arg(cpSync / timing.restore, 0, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {QStringLiteral("large"), QStringLiteral("small")};
    // In the build folder's test area, never the shared /tmp.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-quarantine-XXXXXX"));
    if (!root.isValid())
        qFatal("cannot make a folder here");
    out << "ratios: cp's time / the vault's time, then cp+sync's time / the vault's time (1.0 = as fast)\n";
    for (const QString &name : which) {
        if (name == QLatin1String("large"))
            large(root.path());
        else if (name == QLatin1String("small"))
            small(root.path());
    }
    out.flush();
    return 0;
}
