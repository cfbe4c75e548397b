// Prints how the scan engine and the history storage compare with baselines
// measured in the same run:
//   listing   the engine's recursive folder listing vs `find DIR -type f`
//   history   load and save MB/s vs Python's json.load / json.dump
//   pacing    wall time of a 1,000-file folder scan / (1,000 x 15 ms)
//
//   build/bench/scanning/bench_scanning [listing|history|pacing ...]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "platform/app_folders.h"
#include "platform/random_source.h"
#include "scanning/folder_listing.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"

using namespace ostrel::scanning;

namespace {

constexpr int kRuns = 5;
constexpr int kTreeFiles = 100000;
constexpr int kHistoryScans = 10000;
constexpr int kThreatsPerScan = 10;
constexpr int kPacingFiles = 1000;

QTextStream out(stdout);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// 100 top folders, each with 10 subfolders of 100 files.
bool makeTree(const QString &root)
{
    int made = 0;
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
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        listed = listFolderFiles(tree.path(), true).files.size();
        ours.push_back(clock.nsecsElapsed() / 1e6);

        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        clock.start();
        process.start(QStringLiteral("find"), {tree.path(), QStringLiteral("-type"), QStringLiteral("f")});
        process.waitForFinished(-1);
        find.push_back(clock.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("listing: %1 files, engine %2 ms, find %3 ms (median of %4); engine/find = %5")
               .arg(listed).arg(median(ours), 0, 'f', 1).arg(median(find), 0, 'f', 1).arg(kRuns)
               .arg(median(ours) / median(find), 0, 'f', 2)
        << Qt::endl;
}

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
        result.threatsFound = result.detectedThreats.size();
        history.append(result);
    }
    return history;
}

void benchHistory()
{
    QTemporaryDir support;
    ostrel::platform::overrideSupportDirectory(support.path());
    const QList<ScanResult> history = makeHistory();
    const QString file = ostrel::platform::dataDirectoryPath() + QStringLiteral("/history.json");

    std::vector<double> save;
    std::vector<double> load;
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
    const QStringList figures = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    if (figures.size() != 2) {
        out << "history: python3 did not run: " << python.readAllStandardError() << Qt::endl;
        return;
    }
    const double pyLoad = figures[0].toDouble();
    const double pySave = figures[1].toDouble();
    out << QStringLiteral("history: %1 scans, %2 threats, %3 MB").arg(kHistoryScans).arg(kHistoryScans * kThreatsPerScan)
               .arg(megabytes, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("history: load %1 MB/s, python json.load %2 MB/s; ours/python = %3")
               .arg(megabytes / median(load), 0, 'f', 1).arg(megabytes / pyLoad, 0, 'f', 1)
               .arg(pyLoad / median(load), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("history: save %1 MB/s, python json.dump %2 MB/s; ours/python = %3")
               .arg(megabytes / median(save), 0, 'f', 1).arg(megabytes / pySave, 0, 'f', 1)
               .arg(pySave / median(save), 0, 'f', 2) << Qt::endl;
    ostrel::platform::overrideSupportDirectory({});
}

void benchPacing()
{
    QTemporaryDir support;
    QTemporaryDir tree;
    ostrel::platform::overrideSupportDirectory(support.path());
    for (int i = 0; i < kPacingFiles; ++i)
        touch(QStringLiteral("%1/f%2.exe").arg(tree.path()).arg(i));

    ScanPageState state;
    ostrel::platform::ScriptedRandom random;
    random.setDraws({1});
    state.setRandomSource(&random);
    QEventLoop loop;
    QObject::connect(&state, &ScanPageState::noThreatsFound, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    state.folderChosen(QUrl::fromLocalFile(tree.path()));
    loop.exec();
    const double wall = clock.nsecsElapsed() / 1e6;
    const double asked = kPacingFiles * double(ScanPageState::kFileStep.count());
    out << QStringLiteral("pacing: %1 files in %2 ms, asked for %3 ms; ratio = %4")
               .arg(kPacingFiles).arg(wall, 0, 'f', 0).arg(asked, 0, 'f', 0).arg(wall / asked, 0, 'f', 3)
        << Qt::endl;
    ostrel::platform::overrideSupportDirectory({});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {QStringLiteral("listing"), QStringLiteral("history"), QStringLiteral("pacing")};
    if (which.contains(QLatin1String("listing")))
        benchListing();
    if (which.contains(QLatin1String("history")))
        benchHistory();
    if (which.contains(QLatin1String("pacing")))
        benchPacing();
    return 0;
}
