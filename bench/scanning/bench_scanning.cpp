// Prints how the scan engine and the history storage compare with baselines
// measured in the same run:
//   listing   the engine's recursive folder listing vs `find DIR -type f`
//   history   load and save MB/s vs Python's json.load / json.dump
//   pacing    wall time of a 1,000-file folder scan / (1,000 x 15 ms)
//   engine    a folder scan with the signature engine (1 and 2 workers) vs
//             `clamscan -r` on the same database and generated tree: files/s
//             and their ratio, the UI thread's share of a core during the
//             scan, progress updates per second, and peak RSS against
//             clamscan's (OSTREL_BENCH_FILES sets the tree's size, 10000)
//   stream    a deep folder scan with the signature engine over a tree of
//             empty files (OSTREL_BENCH_FILES, 1000000 unless set; made once
//             in the build folder and kept): the growth of the process's
//             peak RSS during the listing and scan vs the peak RSS of
//             `find DIR -type f` over the same tree, the time to the first
//             listing count and to the first progress update, and the
//             growth when the same tree is listed whole into memory
//
//   daemon    the scanner daemon (clamd, started here with a private
//             configuration over a generated database of OSTREL_BENCH_SIGNATURES
//             MD5 signatures, 300000 unless set; or OSTREL_BENCH_DATABASE, a
//             folder of a real database) against the engine in this process:
//             the time from a scan's start to its first file scanned (the
//             engine loads the database first, the daemon holds it already),
//             then files/s of a folder scan through the daemon (2 workers)
//             against `clamdscan --fdpass` and `clamdscan --fdpass -m` on the
//             same tree (OSTREL_BENCH_FILES, 10000 unless set)
//
//   build/bench/scanning/bench_scanning [listing|history|pacing|engine|stream|daemon ...]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "core/app_clock.h"
#include "platform/app_folders.h"
#include "platform/clamd_client.h"
#include "platform/random_source.h"
#include "scanning/detection_service.h"
#include "scanning/folder_listing.h"
#include "scanning/scan_engine.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ostrel::scanning;

namespace {

// Runs the parts named on the command line, one function each, and prints each result beside a
// reference measured in the same run. Scans are asynchronous: a function connects to the signal
// that ends the scan, starts it, then turns a local event loop until that signal quits it. The
// parts share process-wide state: the support folder, which the history and pacing parts redirect,
// and the peak RSS, which can only rise, so a part that ran earlier can raise the figure a later
// one starts from. Trees and databases are generated outside the timed sections.
constexpr int kRuns = 5;
constexpr int kTreeFiles = 100000;
constexpr int kHistoryScans = 10000;
constexpr int kThreatsPerScan = 10;
constexpr int kPacingFiles = 1000;

QTextStream out(stdout);

// Sorts its own copy, so the caller's order is kept. The list must not be empty. Of five values it
// returns the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opening for writing creates the file, or empties one that exists; the destructor closes it.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// 100 top folders, each with 10 subfolders of 100 files.
bool makeTree(const QString &root)
{
    int made = 0;
    // The outer loop has no limit of its own and stops on the count of files made. File number
    // 12345 becomes d12/s3/f45.txt.
    for (int top = 0; made < kTreeFiles; ++top) {
        for (int sub = 0; sub < 10 && made < kTreeFiles; ++sub) {
            const QString folder = QStringLiteral("%1/d%2/s%3").arg(root).arg(top).arg(sub);
            if (!QDir().mkpath(folder))
                return false;
            for (int i = 0; i < 100 && made < kTreeFiles; ++i, ++made) {
                if (!touch(QStringLiteral("%1/f%2.txt").arg(folder).arg(i)))
                    return false;
            }
        }
    }
    return true;
}

void benchListing()
{
    QTemporaryDir tree;
    out << "listing: generating " << kTreeFiles << " files..." << Qt::endl;
    if (!tree.isValid() || !makeTree(tree.path())) {
        out << "listing: could not make the tree" << Qt::endl;
        return;
    }
    std::vector<double> ours;
    std::vector<double> find;
    qsizetype listed = 0;
    // The two take turns within a run, so a change in the machine's load during the benchmark
    // touches both lists.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        listed = listFolderFiles(tree.path(), true).files.size();
        ours.push_back(clock.nsecsElapsed() / 1e6);

        QProcess process;
        // Without this QProcess would collect all the printed paths in this process's memory, and
        // the time to do so would count as find's.
        process.setStandardOutputFile(QProcess::nullDevice());
        // Restarted before the process is, so find's figure includes starting it.
        clock.start();
        process.start(QStringLiteral("find"), {tree.path(), QStringLiteral("-type"), QStringLiteral("f")});
        process.waitForFinished(-1);
        find.push_back(clock.nsecsElapsed() / 1e6);
    }
    // The ratio is of times, so below 1 means the engine's listing was faster.
    out << QStringLiteral("listing: %1 files, engine %2 ms, find %3 ms (median of %4); engine/find = %5")
               .arg(listed).arg(median(ours), 0, 'f', 1).arg(median(find), 0, 'f', 1).arg(kRuns)
               .arg(median(ours) / median(find), 0, 'f', 2)
        << Qt::endl;
}

// Builds the same 10,000 scans with 10 threats each on every run, so file sizes and speeds can be
// compared between runs.
QList<ScanResult> makeHistory()
{
    QList<ScanResult> history;
    for (int i = 0; i < kHistoryScans; ++i) {
        ScanResult result;
        result.type = QStringLiteral("Folder Scan");
        result.dateTime = ScanDateTime(2025, 3, 7, 9, 5, i % 60, 41250);
        result.scannedFiles = 1000 + i;
        result.targetPath = QStringLiteral("/home/user/Downloads/folder %1").arg(i);
        result.durationMs = 15000 + i;
        for (int t = 0; t < kThreatsPerScan; ++t) {
            // The table is used by its first six entries in turn: threats 0 to 5 take entries 0 to
            // 5, and threats 6 to 9 take 0 to 3 again.
            const ThreatKind &kind = threatTable()[std::size_t(t % 6)];
            ThreatInfo threat;
            threat.filePath = QStringLiteral("/home/user/Downloads/folder %1/setup-%2.exe").arg(i).arg(t);
            threat.fileName = QStringLiteral("setup-%1.exe").arg(t);
            threat.threatType = QString::fromUtf8(kind.threatType);
            threat.severity = QString::fromUtf8(kind.severity);
            threat.description = QString::fromUtf8(kind.description);
            threat.fileSize = 123456 + t;
            threat.detectedAt = ScanDateTime(2025, 3, 7, 9, 5, t, 1000 * t);
            result.detectedThreats.append(threat);
        }
        // Taken from the list itself, so the stored count and the stored threats agree.
        result.threatsFound = result.detectedThreats.size();
        history.append(result);
    }
    return history;
}

void benchHistory()
{
    QTemporaryDir support;
    // Has to come before the data path is asked for and before the first save, so that the
    // benchmark's history goes to the temporary folder.
    ostrel::platform::overrideSupportDirectory(support.path());
    const QList<ScanResult> history = makeHistory();
    const QString file = ostrel::platform::dataDirectoryPath() + QStringLiteral("/history.json");

    std::vector<double> save;
    std::vector<double> load;
    // Each run saves first and then loads what it has just saved, so the load works on a file
    // already in the page cache.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (!saveHistoryFile(history))
            out << "history: save failed" << Qt::endl;
        save.push_back(clock.nsecsElapsed() / 1e9);
        clock.start();
        const auto loaded = loadHistoryFile();
        load.push_back(clock.nsecsElapsed() / 1e9);
        if (!loaded.entries || loaded.entries->size() != history.size())
            out << "history: load failed" << Qt::endl;
    }
    // Megabytes of 1,000,000 bytes. The one size serves for the app's and Python's speeds, in both
    // directions.
    const double megabytes = QFileInfo(file).size() / 1e6;

    // Python's json module on the same file, median of the same number of runs.
    const QString script = QStringLiteral(
        "import json,sys,time,statistics\n"
        "p=sys.argv[1]; o=p+'.py'; L=[]; D=[]\n"
        "for _ in range(%1):\n"
        "  t=time.perf_counter(); f=open(p,encoding='utf-8'); d=json.load(f); f.close(); L.append(time.perf_counter()-t)\n"
        "  t=time.perf_counter(); f=open(o,'w',encoding='utf-8'); json.dump(d,f,separators=(',',':'),ensure_ascii=False); f.close(); D.append(time.perf_counter()-t)\n"
        "print(statistics.median(L), statistics.median(D))\n").arg(kRuns);
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
    python.waitForFinished(-1);
    // The script prints two numbers parted by a space. If python3 cannot be started the output is
    // empty and splits into one item, which the size check below catches.
    const QStringList figures = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    if (figures.size() != 2) {
        out << "history: python3 did not run: " << python.readAllStandardError() << Qt::endl;
        return;
    }
    const double pyLoad = figures[0].toDouble();
    const double pySave = figures[1].toDouble();
    out << QStringLiteral("history: %1 scans, %2 threats, %3 MB").arg(kHistoryScans).arg(kHistoryScans * kThreatsPerScan)
               .arg(megabytes, 0, 'f', 1) << Qt::endl;
    // Speeds over the same size compare inversely to times, so the ratio is Python's seconds over
    // the app's: 0.4 s against 0.2 s gives 2.00, twice as fast.
    out << QStringLiteral("history: load %1 MB/s, python json.load %2 MB/s; ours/python = %3")
               .arg(megabytes / median(load), 0, 'f', 1).arg(megabytes / pyLoad, 0, 'f', 1)
               .arg(pyLoad / median(load), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("history: save %1 MB/s, python json.dump %2 MB/s; ours/python = %3")
               .arg(megabytes / median(save), 0, 'f', 1).arg(megabytes / pySave, 0, 'f', 1)
               .arg(pySave / median(save), 0, 'f', 2) << Qt::endl;
    ostrel::platform::overrideSupportDirectory({});
}

// Draws that never flag a file: the pacing run finds no threat.
class NoThreats : public ostrel::platform::RandomSource
{
public:
    void restart() override {}
    // A constant draw that stays within 0 and bound - 1: always 1 where the range has a 1,
    // otherwise 0.
    int bounded(int bound) override { return bound > 1 ? 1 : 0; }
};

void benchPacing()
{
    QTemporaryDir support;
    QTemporaryDir tree;
    ostrel::platform::overrideSupportDirectory(support.path());
    for (int i = 0; i < kPacingFiles; ++i)
        touch(QStringLiteral("%1/f%2.exe").arg(tree.path()).arg(i));

    // The simulation, as in demo mode: pacing belongs to it alone.
    DetectionService simulated({.demo = true});
    ostrel::AppClock realTime(nullptr);
    ostrel::Services services;
    services.detection = &simulated;
    services.clock = &realTime;
    ScanPageState state;
    state.useServices(services);
    NoThreats random;
    state.setRandomSource(&random);
    QEventLoop loop;
    // The loop waits for this signal alone. A scan that found a threat would not end it, which is
    // why NoThreats is set before the folder is chosen.
    QObject::connect(&state, &ScanPageState::noThreatsFound, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    // Choosing the folder starts the scan, so the measured time also holds the listing of the
    // folder and the work between steps.
    state.folderChosen(QUrl::fromLocalFile(tree.path()));
    loop.exec();
    const double wall = clock.nsecsElapsed() / 1e6;
    // What the pacing alone should take. At 15 ms a file, 1,000 files ask for 15,000 ms, and a
    // ratio of 1.020 means 300 ms more than that.
    const double asked = kPacingFiles * double(ScanPageState::kFileStep.count());
    out << QStringLiteral("pacing: %1 files in %2 ms, asked for %3 ms; ratio = %4")
               .arg(kPacingFiles).arg(wall, 0, 'f', 0).arg(asked, 0, 'f', 0).arg(wall / asked, 0, 'f', 3)
        << Qt::endl;
    ostrel::platform::overrideSupportDirectory({});
}

// The CPU time of the calling thread, in seconds.
double threadCpuSeconds()
{
    timespec now = {};
    // Counts this thread alone. Both readings of a difference must come from the same thread, and
    // the time of scan workers is not in it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// False if the file cannot be opened or takes fewer bytes than given.
bool writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A tree of `count` files of mixed sizes (70 % of 1-8 KB, 25 % of 16-128 KB,
// 5 % of 256-1024 KB), 100 to a folder, with a few zips of ten files each and
// a few files the database knows. Returns the number of files.
int makeEngineTree(const QString &root, int count, const QByteArray &known)
{
    // The fixed seed gives the same sizes and the same draws for the same count, so results from
    // separate runs can be compared.
    QRandomGenerator random(42);
    auto bytes = [&random](int size) {
        QByteArray data(size, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
        return data;
    };
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const QString folder = QStringLiteral("%1/d%2").arg(root).arg(i / 100);
        // A folder is made when its first file comes up: file 250 goes to d2, which was made at
        // file 200.
        if (i % 100 == 0 && !QDir().mkpath(folder))
            return made;
        // A draw from 0 to 99 picks the size class: 0 to 69 small, 70 to 94 medium, 95 to 99
        // large. A draw of 80 gives a file of 16 KB up to just under 128 KB.
        const int kind = int(random.bounded(100));
        const int size = kind < 70 ? int(random.bounded(1024, 8 * 1024)) : kind < 95 ? int(random.bounded(16 * 1024, 128 * 1024))
                                                                         : int(random.bounded(256 * 1024, 1024 * 1024));
        // Files 999, 1999 and so on get the content the database knows. A tree of 10,000 holds ten
        // of them, one of fewer than 1,000 files none.
        const QByteArray content = i % 1000 == 999 ? known : bytes(size);
        if (!writeBytes(QStringLiteral("%1/f%2.bin").arg(folder).arg(i), content))
            return made;
        ++made;
    }
    // A few archives, each counted as one file.
    const int archives = std::max(1, count / 500);
    // 10,000 files bring 20 archives; a tree of fewer than 500 files still gets one.
    for (int a = 0; a < archives; ++a) {
        QTemporaryDir parts;
        // The j option stores the parts without their folder names. The archive's path has to come
        // first, as zip takes the names after it as members.
        QStringList arguments{QStringLiteral("-qj"), QStringLiteral("%1/d0/archive%2.zip").arg(root).arg(a)};
        for (int f = 0; f < 10; ++f) {
            const QString part = QStringLiteral("%1/p%2.bin").arg(parts.path()).arg(f);
            writeBytes(part, bytes(int(random.bounded(1024, 64 * 1024))));
            arguments << part;
        }
        // Counts an archive only if zip ran and succeeded, so the returned number matches what is
        // in the tree even where zip is not installed.
        if (QProcess::execute(QStringLiteral("zip"), arguments) == 0)
            ++made;
    }
    return made;
}

struct EngineRun
{
    double seconds = 0;
    qint64 files = 0;
    // A fraction of one core, multiplied by 100 when printed.
    double uiCpuShare = 0;
    double progressPerSecond = 0;
};

// A scan engine on real time with `workers` workers.
struct RealTimeEngine
{
    explicit RealTimeEngine(int workers)
    {
        engine.setRandomSource(&random);
        engine.setClock(&clock);
        engine.setWorkerCount(workers);
    }
    ostrel::platform::SystemRandom random;
    ostrel::AppClock clock{nullptr};
    // Declared last and so destroyed first, while the random source and the clock it was given
    // still exist.
    ScanEngine engine;
};

// One folder scan over `tree` with a freshly loaded engine: the engine keeps
// the hashes of clean files it has seen, and clamscan starts without them.
EngineRun runEngine(const QString &database, const QString &tree, int workers)
{
    EngineRun run;
    DetectionService detection({.signatureFolder = database});
    QEventLoop loading;
    // The signal tells that loading has ended, not that it worked, so the engine is checked after
    // the loop.
    QObject::connect(&detection, &DetectionService::ready, &loading, &QEventLoop::quit);
    detection.prepare();
    loading.exec();
    if (!detection.engine()) {
        out << "engine: the database did not load" << Qt::endl;
        return run;
    }
    // By now the database is loaded, so this run's time does not include it. The clamscan time in
    // benchEngine covers its whole process, database load included.
    RealTimeEngine realTime(workers);
    ScanEngine &engine = realTime.engine;
    int progressUpdates = 0;
    QObject::connect(&engine, &ScanEngine::progressChanged, [&progressUpdates] { ++progressUpdates; });
    QEventLoop loop;
    QObject::connect(&engine, &ScanEngine::finished, &loop, [&](const ScanOutcome &outcome) {
        // Skipped files count as handled, so the rate covers all the files the scan went through.
        run.files = outcome.result.scannedFiles + outcome.skipped;
        loop.quit();
    });
    // Read on the thread that turns the loop below, so the share shows what the scan costs the UI
    // thread and leaves the workers out.
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    engine.start({.type = QStringLiteral("Folder Scan"), .targetPath = tree, .deepScan = true}, &detection);
    loop.exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    // 0.3 s of CPU time in a scan of 10 s gives 0.03, printed as 3.00 %.
    run.uiCpuShare = (threadCpuSeconds() - cpuBefore) / run.seconds;
    run.progressPerSecond = progressUpdates / run.seconds;
    return run;
}

void benchEngine()
{
    // An unset variable or one that is not a number reads as 0, so it falls back to the default
    // just as a negative number does.
    const int count = qEnvironmentVariableIntValue("OSTREL_BENCH_FILES") > 0 ? qEnvironmentVariableIntValue("OSTREL_BENCH_FILES")
                                                                              : 10000;
    QTemporaryDir database;
    QTemporaryDir tree;
    const QByteArray known = "a file the benchmark's database knows by its MD5\n";
    const QByteArray md5 = QCryptographicHash::hash(known, QCryptographicHash::Md5).toHex();
    // An .hdb line holds the MD5, the size in bytes and the name. Both hash and size must fit, so
    // the size is taken from the same content as the hash.
    writeBytes(database.path() + QStringLiteral("/bench.hdb"),
               md5 + ':' + QByteArray::number(known.size()) + ":Bench.Trojan.Known-1\n");
    // The 0 stands for any type of file and the * for any offset, so this body signature has to be
    // looked for throughout the content.
    writeBytes(database.path() + QStringLiteral("/bench.ndb"),
               "Bench.Ransomware.Body-1:0:*:" + QByteArray("OSTREL-BENCH-BODY").toHex() + "\n");
    out << "engine: generating " << count << " files..." << Qt::endl;
    const int made = makeEngineTree(tree.path(), count, known);

    // clamscan first: it also brings the tree into the page cache for both.
    QProcess clamscan;
    QElapsedTimer clock;
    clock.start();
    clamscan.start(QStringLiteral("clamscan"), {QStringLiteral("-r"), QStringLiteral("-i"),
                                                QStringLiteral("--database=") + database.path(), tree.path()});
    // Only a failed start or a crash counts as failure. The exit code is not looked at, because
    // clamscan returns 1 when it finds something, and a tree of 1,000 files or more holds known
    // ones.
    if (!clamscan.waitForFinished(-1) || clamscan.exitStatus() != QProcess::NormalExit) {
        out << "engine: clamscan did not run: " << clamscan.errorString() << Qt::endl;
        return;
    }
    double clamSeconds = clock.nsecsElapsed() / 1e9;
    const QString summary = QString::fromUtf8(clamscan.readAllStandardOutput());
    // The number of files comes from the summary of this first run; the second run prints none,
    // and only its time is used.
    const QRegularExpressionMatch scanned = QRegularExpression(QStringLiteral("Scanned files: (\\d+)")).match(summary);
    const qint64 clamFiles = scanned.hasMatch() ? scanned.captured(1).toLongLong() : 0;
    // Measured twice, the faster kept, as for the app below.
    clock.start();
    clamscan.start(QStringLiteral("clamscan"), {QStringLiteral("-r"), QStringLiteral("-i"), QStringLiteral("--no-summary"),
                                                QStringLiteral("--database=") + database.path(), tree.path()});
    clamscan.waitForFinished(-1);
    clamSeconds = std::min(clamSeconds, clock.nsecsElapsed() / 1e9);
    // Gives the peak of the largest child waited for, not a sum, so it has to follow the clamscan
    // runs.
    rusage children = {};
    getrusage(RUSAGE_CHILDREN, &children);

    const double clamRate = clamFiles / clamSeconds;
    out << QStringLiteral("engine: %1 files (%2 archives); clamscan %3 files in %4 s = %5 files/s")
               .arg(made).arg(std::max(1, count / 500)).arg(clamFiles).arg(clamSeconds, 0, 'f', 2)
               .arg(clamRate, 0, 'f', 0)
        << Qt::endl;
    for (int workers : {1, 2}) {
        EngineRun best;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const EngineRun run = runEngine(database.path(), tree.path(), workers);
            // The first attempt is taken without comparing, since an empty EngineRun has 0 seconds
            // and would beat any real run.
            if (attempt == 0 || run.seconds < best.seconds)
                best = run;
        }
        const double rate = best.files / best.seconds;
        out << QStringLiteral("engine: %1 worker(s): %2 files in %3 s = %4 files/s; app/clamscan = x%5; "
                              "UI thread %6 % of a core; %7 progress updates/s")
                   .arg(workers).arg(best.files).arg(best.seconds, 0, 'f', 2).arg(rate, 0, 'f', 0)
                   .arg(rate / clamRate, 0, 'f', 2).arg(best.uiCpuShare * 100, 0, 'f', 2)
                   .arg(best.progressPerSecond, 0, 'f', 0)
            << Qt::endl;
    }
    // Read after all the scans with one and with two workers, so it is the highest point over all
    // of them. Linux gives it in kilobytes.
    rusage self = {};
    getrusage(RUSAGE_SELF, &self);
    out << QStringLiteral("engine: peak RSS app %1 MB, clamscan %2 MB; app - clamscan = %3 MB (%4 cores)")
               .arg(self.ru_maxrss / 1024.0, 0, 'f', 1).arg(children.ru_maxrss / 1024.0, 0, 'f', 1)
               .arg((self.ru_maxrss - children.ru_maxrss) / 1024.0, 0, 'f', 1).arg(QThread::idealThreadCount())
        << Qt::endl;
}

// The peak in megabytes, from Linux's kilobytes. It is a high-water mark: the difference of two
// readings shows growth, and is 0 when the later work stayed below an earlier peak.
double peakRssMb(int who)
{
    rusage usage = {};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024.0;
}

// `count` empty files, 1000 to a folder; a marker says the tree is whole.
bool makeEmptyTree(const QString &root, int count)
{
    // The marker is written last, so a tree whose making was cut short has none and is made again
    // from the start.
    const QString marker = root + QStringLiteral("/.complete");
    if (QFile::exists(marker))
        return true;
    // Clears what a broken attempt left behind; mkdir below fails on a folder that already exists.
    QDir(root).removeRecursively();
    const QByteArray base = QFile::encodeName(root);
    if (!QDir().mkpath(root))
        return false;
    for (int i = 0; i < count; ++i) {
        // File 2500 becomes d2/e2500, and d2 is made when file 2000 comes up.
        const QByteArray folder = base + "/d" + QByteArray::number(i / 1000);
        if (i % 1000 == 0 && ::mkdir(folder.constData(), 0700) != 0)
            return false;
        const int file = ::open((folder + "/e" + QByteArray::number(i)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0)
            return false;
        ::close(file);
    }
    // The marker lies in the tree itself, so find lists one file more than count.
    return touch(marker);
}

void benchStream()
{
    const int count = qEnvironmentVariableIntValue("OSTREL_BENCH_FILES") > 0 ? qEnvironmentVariableIntValue("OSTREL_BENCH_FILES")
                                                                              : 1000000;
    // The count is part of the name, so trees of different sizes are kept side by side and a
    // smaller one is never taken for a larger one.
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/stream-tree-%1").arg(count);
    out << "stream: tree of " << count << " empty files at " << root << Qt::endl;
    if (!makeEmptyTree(root, count)) {
        out << "stream: could not make the tree" << Qt::endl;
        return;
    }
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
    find.waitForFinished(-1);
    const double findSeconds = clock.nsecsElapsed() / 1e9;
    // Read only once find has been waited for, as the figure for children leaves out those still
    // running.
    const double findPeak = peakRssMb(RUSAGE_CHILDREN);

    QTemporaryDir database;
    // One body signature is enough here: the files are empty, so none can match it.
    writeBytes(database.path() + QStringLiteral("/bench.ndb"),
               "Bench.Ransomware.Body-1:0:*:" + QByteArray("OSTREL-BENCH-BODY").toHex() + "\n");
    DetectionService detection({.signatureFolder = database.path()});
    QEventLoop loading;
    QObject::connect(&detection, &DetectionService::ready, &loading, &QEventLoop::quit);
    detection.prepare();
    loading.exec();
    if (!detection.engine()) {
        out << "stream: the database did not load" << Qt::endl;
        return;
    }
    ScanEngine engine;
    ostrel::platform::SystemRandom random;
    ostrel::AppClock realTime(nullptr);
    engine.setRandomSource(&random);
    engine.setClock(&realTime);
    // -1 means not seen yet, and is what gets printed if the signal never came with a value above
    // 0.
    double firstCount = -1;
    double firstProgress = -1;
    // Fires many times during a scan; only the first count above 0 is kept. The clock is shared by
    // reference and restarted just before the scan, so the time runs from there.
    QObject::connect(&engine, &ScanEngine::listedCountChanged, [&] {
        if (firstCount < 0 && engine.listedCount() > 0)
            firstCount = clock.nsecsElapsed() / 1e6;
    });
    QObject::connect(&engine, &ScanEngine::progressChanged, [&] {
        if (firstProgress < 0 && engine.progress() > 0)
            firstProgress = clock.nsecsElapsed() / 1e6;
    });
    qint64 scanned = 0;
    QEventLoop loop;
    QObject::connect(&engine, &ScanEngine::finished, &loop, [&](const ScanOutcome &outcome) {
        scanned = outcome.result.scannedFiles;
        loop.quit();
    });
    // Taken after the database is loaded, so the growth measured below belongs to the listing and
    // the scan.
    const double before = peakRssMb(RUSAGE_SELF);
    clock.start();
    engine.start({.type = QStringLiteral("Folder Scan"), .targetPath = root, .deepScan = true}, &detection);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double streamed = peakRssMb(RUSAGE_SELF);
    out << QStringLiteral("stream: %1 files scanned in %2 s (find lists them in %3 s)")
               .arg(scanned).arg(seconds, 0, 'f', 1).arg(findSeconds, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("stream: first listing count after %1 ms, first progress update after %2 ms")
               .arg(firstCount, 0, 'f', 1).arg(firstProgress, 0, 'f', 1) << Qt::endl;
    // The growth is set against find's whole peak: 40 MB before and 52 MB after, with find at 4
    // MB, gives 12 / 4 = 3.00.
    out << QStringLiteral("stream: peak RSS %1 MB before the scan, %2 MB after: listing+scan %3 MB; find %4 MB; "
                          "(listing+scan)/find = %5")
               .arg(before, 0, 'f', 1).arg(streamed, 0, 'f', 1).arg(streamed - before, 0, 'f', 1)
               .arg(findPeak, 0, 'f', 1).arg((streamed - before) / findPeak, 0, 'f', 2) << Qt::endl;
    // The same tree listed whole, as a listing that keeps every path does.
    const qsizetype listed = listFolderFiles(root, true).files.size();
    // The whole listing has to come after the streamed reading. Run earlier, its higher peak would
    // stay in the figure and hide the growth of the streamed scan.
    const double whole = peakRssMb(RUSAGE_SELF);
    out << QStringLiteral("stream: the %1 paths held at once take the peak to %2 MB (+%3 MB over the streamed scan)")
               .arg(listed).arg(whole, 0, 'f', 1).arg(whole - streamed, 0, 'f', 1) << Qt::endl;
}

// A folder scan of `tree` over what `detection` chooses; the seconds to the
// first file scanned and to the end, and the files scanned.
struct TimedScan
{
    // 0 stands for no file seen yet while the scan runs.
    double firstFile = 0;
    double seconds = 0;
    qint64 files = 0;
};

// The clock covers whatever the detection service still has to do. Given a service that has not
// been prepared, the first-file time includes loading the database or reaching the daemon; given
// one already used, it does not have to.
TimedScan timeScan(DetectionService &detection, const QString &tree, int workers)
{
    TimedScan timed;
    RealTimeEngine realTime(workers);
    ScanEngine &engine = realTime.engine;
    QElapsedTimer clock;
    QObject::connect(&engine, &ScanEngine::progressChanged, [&] {
        if (timed.firstFile == 0 && engine.progress() > 0)
            timed.firstFile = clock.nsecsElapsed() / 1e9;
    });
    QEventLoop loop;
    QObject::connect(&engine, &ScanEngine::finished, &loop, [&](const ScanOutcome &outcome) {
        timed.files = outcome.result.scannedFiles + outcome.skipped;
        // An error is only reported; the times and the files handled up to then are still
        // returned.
        if (!outcome.error.isEmpty())
            out << "daemon: the scan ended on: " << outcome.error << Qt::endl;
        loop.quit();
    });
    clock.start();
    engine.start({.type = QStringLiteral("Folder Scan"), .targetPath = tree, .deepScan = true}, &detection);
    loop.exec();
    timed.seconds = clock.nsecsElapsed() / 1e9;
    // If no progress above 0 was seen, the whole scan's time stands in, so later divisions do not
    // meet a 0 left from the start.
    if (timed.firstFile == 0)
        timed.firstFile = timed.seconds;
    return timed;
}

// Returns the seconds, process start included, or -1 if clamdscan could not be run or crashed. Its
// exit code is not checked, because it is 1 when a known file is found.
double runClamdscan(const QString &config, const QStringList &options, const QString &tree)
{
    QElapsedTimer clock;
    clock.start();
    QProcess clamdscan;
    clamdscan.start(QStringLiteral("clamdscan"),
                    QStringList{QStringLiteral("-c"), config, QStringLiteral("--no-summary"), QStringLiteral("-i")} + options
                        + QStringList{tree});
    if (!clamdscan.waitForFinished(-1) || clamdscan.exitStatus() != QProcess::NormalExit)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

void benchDaemon()
{
    const int count = qEnvironmentVariableIntValue("OSTREL_BENCH_FILES") > 0 ? qEnvironmentVariableIntValue("OSTREL_BENCH_FILES")
                                                                              : 10000;
    const int signatures = qEnvironmentVariableIntValue("OSTREL_BENCH_SIGNATURES") > 0
                               ? qEnvironmentVariableIntValue("OSTREL_BENCH_SIGNATURES")
                               : 300000;
    // A short folder: the socket's path is limited to 107 bytes.
    QByteArray workPattern = "/tmp/ostrel-bench-XXXXXX";
    // mkdtemp writes the real name over the Xs in this array and makes the folder for its owner
    // only. The mode is widened right after, since a clamd that runs as nobody must pass through
    // it to its socket.
    if (!::mkdtemp(workPattern.data())) {
        out << "daemon: no working folder" << Qt::endl;
        return;
    }
    ::chmod(workPattern.constData(), 0755);
    const QString work = QFile::decodeName(workPattern);
    QString database = qEnvironmentVariable("OSTREL_BENCH_DATABASE");
    const QByteArray known = "a file the benchmark's database knows by its MD5\n";
    // With a folder given, no signatures are generated and nothing is written into it.
    if (database.isEmpty()) {
        database = work + QStringLiteral("/db");
        QDir().mkpath(database);
        QByteArray lines = QCryptographicHash::hash(known, QCryptographicHash::Md5).toHex() + ':'
                           + QByteArray::number(known.size()) + ":Bench.Trojan.Known-1\n";
        // A fixed seed again, so the same number of signatures gives the same database.
        QRandomGenerator random(7);
        for (int i = 0; i < signatures; ++i) {
            // Four 32-bit numbers make the 16 bytes of an MD5, 32 digits in hex.
            quint32 hash[4];
            random.fillRange(hash, 4);
            // Signature 5 gets size 1005 and the name Bench.Generated-5, so each line has a size
            // and a name of its own.
            lines += QByteArray(reinterpret_cast<const char *>(hash), sizeof(hash)).toHex() + ":"
                     + QByteArray::number(1000 + i) + ":Bench.Generated-" + QByteArray::number(i) + "\n";
        }
        writeBytes(database + QStringLiteral("/bench.hdb"), lines);
    }
    const QString tree = work + QStringLiteral("/tree");
    out << "daemon: generating " << count << " files..." << Qt::endl;
    const int made = makeEngineTree(tree, count, known);
    const QString run = work + QStringLiteral("/run");
    QDir().mkpath(run);
    // Started by root, clamd changes to the user nobody, who must own the folder where it makes
    // its socket and temporary files. Otherwise it stays the current user and the User line is
    // left out.
    const bool root = ::geteuid() == 0;
    if (root)
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody"), run});
    // The full path comes to 39 characters, well under the limit.
    const QString socket = run + QStringLiteral("/clamd.sock");
    const QString config = work + QStringLiteral("/clamd.conf");
    // Foreground keeps clamd as the direct child of this process. If it went to the background,
    // the state check below would see it as ended and terminate() would not reach it.
    writeBytes(config, "Foreground yes\nLocalSocket " + QFile::encodeName(socket) + "\nDatabaseDirectory "
                           + QFile::encodeName(database) + "\nTemporaryDirectory " + QFile::encodeName(run)
                           + "\nLogSyslog no\nMaxThreads 4\n" + (root ? "User nobody\n" : ""));
    QProcess clamd;
    QElapsedTimer clock;
    clock.start();
    clamd.start(QStringLiteral("/usr/sbin/clamd"), {QStringLiteral("-c"), config});
    // Asks again about every 50 ms until the daemon answers, which it does only with its database
    // loaded.
    while (!ostrel::platform::probeClamd(socket, std::chrono::milliseconds(500)).reachable) {
        // Gives up when clamd has exited, for example on a bad database, or after 600,000 ms, ten
        // minutes.
        if (clamd.state() == QProcess::NotRunning || clock.elapsed() > 600000) {
            out << "daemon: clamd did not start: " << clamd.readAll() << Qt::endl;
            QDir(work).removeRecursively();
            return;
        }
        QThread::msleep(50);
    }
    out << QStringLiteral("daemon: %1 files; clamd took %2 s to load the database and answer PING (once per machine)")
               .arg(made).arg(clock.nsecsElapsed() / 1e9, 0, 'f', 2)
        << Qt::endl;

    // Start to first file: the engine in this process loads first; the daemon is asked and scans.
    DetectionService inProcess({.signatureFolder = database});
    // The service is not prepared beforehand, so the time to the first file includes loading the
    // database.
    const TimedScan engineScan = timeScan(inProcess, tree, 2);
    // Both folders name a path this function does not create, and the system is not asked, so the
    // socket is the source left to choose. The check of usesDaemon() below confirms that it was.
    DetectionService daemon({.output = [](const QString &) {}, .systemFolder = work + QStringLiteral("/none"),
                             .appFolder = work + QStringLiteral("/none"), .askSystem = false,
                             .clamdSocket = socket});
    const TimedScan daemonScan = timeScan(daemon, tree, 2);
    if (!daemon.usesDaemon()) {
        out << "daemon: the daemon was not chosen" << Qt::endl;
    } else {
        // With 2.4 s for the engine and 0.03 s for the daemon this prints x80.0.
        out << QStringLiteral("daemon: start to first file scanned: in-process engine %1 s, daemon %2 s; engine/daemon = x%3")
                   .arg(engineScan.firstFile, 0, 'f', 3).arg(daemonScan.firstFile, 0, 'f', 3)
                   .arg(engineScan.firstFile / daemonScan.firstFile, 0, 'f', 1)
            << Qt::endl;
        // Throughput, the tree in the page cache and the daemon's cache of clean files warm for all.
        const TimedScan again = timeScan(daemon, tree, 2);
        const double rate = again.files / again.seconds;
        // With --fdpass clamdscan hands over open files, so the daemon's user needs no right to
        // read the tree. The -m run below lets clamd scan with several threads at once.
        const double plain = runClamdscan(config, {QStringLiteral("--fdpass")}, tree);
        const double multi = runClamdscan(config, {QStringLiteral("--fdpass"), QStringLiteral("-m")}, tree);
        // clamdscan runs without a summary, so its rate uses the number of files generated: 10,020
        // files in 5 s are 2,004 files/s, and 3,006 files/s in the app then give x1.50.
        out << QStringLiteral("daemon: app through clamd (2 workers) %1 files in %2 s = %3 files/s; "
                              "clamdscan --fdpass %4 s = %5 files/s (app/clamdscan = x%6); "
                              "clamdscan --fdpass -m %7 s = %8 files/s (app/clamdscan -m = x%9)")
                   .arg(again.files).arg(again.seconds, 0, 'f', 2).arg(rate, 0, 'f', 0)
                   .arg(plain, 0, 'f', 2).arg(made / plain, 0, 'f', 0).arg(rate / (made / plain), 0, 'f', 2)
                   .arg(multi, 0, 'f', 2).arg(made / multi, 0, 'f', 0).arg(rate / (made / multi), 0, 'f', 2)
            << Qt::endl;
        out << QStringLiteral("daemon: in-process engine, same tree: %1 files/s (its database load included)")
                   .arg(engineScan.files / engineScan.seconds, 0, 'f', 0)
            << Qt::endl;
    }
    // clamd is waited for before its folder is removed, since its socket, temporary files and
    // generated database lie there.
    clamd.terminate();
    clamd.waitForFinished();
    QDir(work).removeRecursively();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList which = app.arguments().mid(1);
    // The stream and daemon parts run only when named.
    if (which.isEmpty())
        which = {QStringLiteral("listing"), QStringLiteral("history"), QStringLiteral("pacing"), QStringLiteral("engine")};
    // The parts run in this fixed order whatever the order of the arguments. A name given twice
    // runs once, and an unknown name is ignored.
    if (which.contains(QLatin1String("listing")))
        benchListing();
    if (which.contains(QLatin1String("history")))
        benchHistory();
    if (which.contains(QLatin1String("pacing")))
        benchPacing();
    if (which.contains(QLatin1String("engine")))
        benchEngine();
    if (which.contains(QLatin1String("stream")))
        benchStream();
    if (which.contains(QLatin1String("daemon")))
        benchDaemon();
    // Also 0 when a part could not run; such a part says so in its output.
    return 0;
}
