/*
 * Runs one freshclam update as a chain of asynchronous steps. A pool worker prepares the staging
 * folder and the configuration, then the process runs while its output is collected. Its end is
 * classified, and a second worker swaps the staging folder in or discards it. Members are used on
 * this object's own thread only, and the workers get copies of the values they need. m_running
 * stays set across the whole chain, so one object never has two runs on its staging folder.
 */
#include "platform/freshclam_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <initializer_list>

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/background_work.h"
#include "platform/file_system.h"

namespace ostrel::platform {

namespace {

// This tail is what ended() classifies and searches for the detail line; text pushed out of it no
// longer counts.
constexpr qsizetype kKeptOutput = 64 * 1024;
// Bounds m_partial when no line end comes: the rest of such a line is left out of the progress
// text.
constexpr qsizetype kLongestLine = 4096;
const QString kStateFile = QStringLiteral("freshclam.dat");

bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    return std::any_of(needles.begin(), needles.end(),
                       [&text](const char *needle) { return text.contains(QLatin1String(needle)); });
}

// An empty value fails too, so freshclamConfig tests the optional owner for emptiness first.
// Spaces pass.
bool safeValue(const QString &value)
{
    return !value.isEmpty()
           && std::none_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x20 || c == QChar(0x7f) || c == QLatin1Char('"'); });
}

// Gives an empty name when the effective user has no passwd entry; DatabaseOwner is then left out
// of the configuration.
QString currentUserName()
{
    const passwd *user = ::getpwuid(::geteuid());
    return user && user->pw_name ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// Makes `staging` a copy of `live` (hard links where possible). Empty, or why not.
QString prepareStaging(const QString &live, const QString &staging)
{
    // Leftovers of an earlier run must go first: link() fails on an existing name and QFile::copy
    // does not overwrite, so a stale file would fail the preparation.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return QStringLiteral("cannot create %1").arg(staging);
    const QDir from(live);
    // Links and subfolders are not carried over, so they are absent from the live folder after a
    // swap. A live folder that does not exist yet lists nothing, and the staging folder starts
    // empty.
    const QStringList names = from.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : names) {
        const QByteArray source = QFile::encodeName(from.filePath(name));
        const QByteArray target = QFile::encodeName(staging + QLatin1Char('/') + name);
        if (::link(source.constData(), target.constData()) == 0)
            continue;
        if (!QFile::copy(from.filePath(name), staging + QLatin1Char('/') + name))
            return QStringLiteral("cannot copy %1").arg(name);
    }
    return {};
}

// Puts the staging folder in the live folder's place. Empty, or why not.
QString swapIn(const QString &live, const QString &staging)
{
    const QByteArray liveName = QFile::encodeName(live);
    const QByteArray stagingName = QFile::encodeName(staging);
    // On a first update there is nothing to exchange with, and RENAME_EXCHANGE needs both names to
    // exist, so a plain rename does.
    if (!QFileInfo::exists(live)) {
        if (::rename(stagingName.constData(), liveName.constData()) != 0)
            return systemErrorText(errno);
        return {};
    }
    // After the exchange the staging name holds the old files, which is why that path is deleted
    // next. On failure the staging folder stays until the next prepareStaging clears it.
    if (::renameat2(AT_FDCWD, stagingName.constData(), AT_FDCWD, liveName.constData(), RENAME_EXCHANGE) != 0)
        return systemErrorText(errno);
    QDir(staging).removeRecursively(); // the old files
    return {};
}

// Keeps freshclam's state of a failed run (a cool-down) and drops the rest.
void discardStaging(const QString &live, const QString &staging)
{
    const QString state = staging + QLatin1Char('/') + kStateFile;
    // The live folder may not exist after a failed first run, and the rename needs it. The state
    // must move before the staging folder is removed; the next prepareStaging then hands it to
    // freshclam again.
    if (QFileInfo::exists(state) && QDir().mkpath(live)) {
        const QByteArray from = QFile::encodeName(state);
        const QByteArray to = QFile::encodeName(live + QLatin1Char('/') + kStateFile);
        ::rename(from.constData(), to.constData());
    }
    QDir(staging).removeRecursively();
}

} // namespace

// The first match wins, so the order of the tests is part of the result: exit code 52 with
// "malformed" in the output gives NoNetwork, and exit code 58 with "connection reset" gives
// Interrupted.
UpdateFailure classifyFreshclamRun(int exitCode, bool crashed, const QString &output)
{
    if (crashed)
        return UpdateFailure::NotStarted;
    const QString text = output.toLower();
    if (containsAny(text, {"cool-down", "error code 429", "too many requests", "retry-after"}))
        return UpdateFailure::RateLimited;
    if (containsAny(text, {"no space left", "disk quota exceeded", "file too large"}))
        return UpdateFailure::DiskFull;
    if (exitCode == 0)
        return UpdateFailure::None;
    // These looser phrases stand below the exit code test, so they count only for a run that ended
    // with a nonzero code.
    if (containsAny(text, {"can't create new file", "can't write", "write error", "failed to write"}) || exitCode == 57)
        return UpdateFailure::DiskFull;
    if (containsAny(text, {"partial file", "connection reset", "recv failure", "empty reply", "connection was reset"}))
        return UpdateFailure::Interrupted;
    if (containsAny(text, {"couldn't connect", "could not connect", "can't connect", "couldn't resolve",
                           "could not resolve", "connection refused", "timed out", "network is unreachable"})
        || exitCode == 52)
        return UpdateFailure::NoNetwork;
    // The leading space keeps digits inside a longer number from matching: "27404" does not count
    // as a 404.
    if (containsAny(text, {"file not found", "error code 403", "forbidden", " 404", " 403"}))
        return UpdateFailure::Refused;
    if (containsAny(text, {"malformed", "bad chars", "can't verify", "verification", "corrupt", "invalid"})
        || exitCode == 54 || exitCode == 58)
        return UpdateFailure::Damaged;
    return UpdateFailure::Other;
}

std::optional<QByteArray> freshclamConfig(const FreshclamSettings &settings)
{
    if (!safeValue(settings.databaseFolder) || !safeValue(settings.mirror)
        || (!settings.owner.isEmpty() && !safeValue(settings.owner)))
        return std::nullopt;
    QByteArray text;
    auto line = [&text](const char *key, const QString &value) {
        text += key;
        text += ' ';
        text += value.toUtf8();
        text += '\n';
    };
    line("DatabaseDirectory", settings.databaseFolder);
    line("DatabaseMirror", settings.mirror);
    if (!settings.owner.isEmpty())
        line("DatabaseOwner", settings.owner);
    // Asks for whole database files instead of incremental patches.
    line("ScriptedUpdates", QStringLiteral("no"));
    line("MaxAttempts", QStringLiteral("1"));
    line("ConnectTimeout", QStringLiteral("30"));
    line("ReceiveTimeout", QStringLiteral("120"));
    return text;
}

FreshclamUpdate::FreshclamUpdate(QObject *parent) : QObject(parent) {}

FreshclamUpdate::~FreshclamUpdate()
{
    // Disconnecting comes first because waitForFinished can deliver the process's signals, and
    // ended() must not run on an object being destroyed. The wait blocks for at most a second.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

QString FreshclamUpdate::findProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("freshclam"));
}

// A call during a run is ignored and brings no `finished` of its own.
void FreshclamUpdate::start(const Setup &setup)
{
    if (m_running)
        return;
    m_running = true;
    m_setup = setup;
    // The suffix is appended to the text of the path, so liveFolder must come without a closing
    // slash: "/a/db" gives "/a/db.staging" beside it, while "/a/db/" would give a folder inside
    // it.
    m_staging = setup.liveFolder + QStringLiteral(".staging");
    m_output.clear();
    m_partial.clear();
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        prepared(watcher->result());
    });
    // The worker captures values and not `this`, since it may still be running when the object is
    // destroyed.
    watcher->setFuture(QtConcurrent::run(backgroundPool(), [setup, staging = m_staging]() -> QString {
        if (QString error = prepareStaging(setup.liveFolder, staging); !error.isEmpty())
            return error;
        const auto config = freshclamConfig({.databaseFolder = staging, .mirror = setup.mirror, .owner = currentUserName()});
        if (!config)
            return QStringLiteral("a folder name holds a character the configuration cannot take");
        // QSaveFile puts the file in place only on commit, so freshclam cannot read a half-written
        // configuration.
        QSaveFile file(setup.configFolder + QStringLiteral("/freshclam.conf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(*config) != config->size() || !file.commit())
            return QStringLiteral("cannot write the configuration: %1").arg(file.errorString());
        return {};
    }));
}

void FreshclamUpdate::prepared(const QString &error)
{
    if (!error.isEmpty()) {
        QDir(m_staging).removeRecursively();
        finish(UpdateFailure::NotStarted, error);
        return;
    }
    m_process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // classifyFreshclamRun and the detail search match English phrases, which a translated message
    // would miss.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process->setProcessEnvironment(environment);
    // Error messages must arrive in the same stream, because readOutput reads standard output
    // only.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setProgram(m_setup.program);
    // --no-dns: the mirror's files say which version they hold (no DNS record
    // is asked for).
    m_process->setArguments({QStringLiteral("--no-dns"), QStringLiteral("--stdout"),
                             QStringLiteral("--config-file=") + m_setup.configFolder + QStringLiteral("/freshclam.conf")});
    connect(m_process, &QProcess::readyReadStandardOutput, this, &FreshclamUpdate::readOutput);
    connect(m_process, &QProcess::finished, this, &FreshclamUpdate::ended);
    // QProcess emits no finished signal when the program fails to start, so ended() is called
    // here. Other errors are left alone: a crash also brings finished. CrashExit makes the result
    // NotStarted.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError failure) {
        if (failure == QProcess::FailedToStart)
            ended(-1, QProcess::CrashExit);
    });
    m_process->start();
}

void FreshclamUpdate::readOutput()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    m_output += bytes;
    // Drops the oldest bytes: 60000 held plus 10000 new is 70000, so the first 4464 go and 65536
    // stay.
    if (m_output.size() > kKeptOutput)
        m_output.remove(0, m_output.size() - kKeptOutput);
    for (const char c : bytes) {
        // A carriage return ends a line too, so a redrawn progress line is reported at each
        // redraw; the empty line inside "\r\n" is skipped. Decoding waits for the line end, so a
        // UTF-8 character split between two reads stays whole.
        if (c == '\n' || c == '\r') {
            const QString line = QString::fromUtf8(m_partial).trimmed();
            m_partial.clear();
            if (!line.isEmpty())
                emit progress(line);
        } else if (m_partial.size() < kLongestLine) {
            m_partial += c;
        }
    }
}

void FreshclamUpdate::ended(int exitCode, QProcess::ExitStatus status)
{
    // A null m_process means this run's end has already been handled.
    if (!m_process)
        return;
    // Takes the output still buffered, and must run while m_process is set. Deletion is deferred
    // because this can be called from one of the process's own signals.
    readOutput();
    m_process->disconnect(this);
    m_process->deleteLater();
    m_process = nullptr;
    const QString output = QString::fromUtf8(m_output);
    QString detail;
    const QStringList lines = output.split(QLatin1Char('\n'));
    // Searches from the end, so the last matching line becomes the detail.
    for (auto it = lines.crbegin(); it != lines.crend() && detail.isEmpty(); ++it) {
        if (it->startsWith(QLatin1String("ERROR:")) || it->contains(QLatin1String("cool-down")))
            detail = it->trimmed();
    }
    const UpdateFailure failure = classifyFreshclamRun(exitCode, status == QProcess::CrashExit, output);
    m_upToDate = !output.contains(QLatin1String(" updated (version"));
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, failure, detail] {
        watcher->deleteLater();
        const QString swapError = watcher->result();
        // Any failed swap is reported as DiskFull, with the system's error text as the detail.
        if (failure == UpdateFailure::None && !swapError.isEmpty())
            finish(UpdateFailure::DiskFull, swapError);
        else
            finish(failure, detail);
    });
    watcher->setFuture(QtConcurrent::run(backgroundPool(), [live = m_setup.liveFolder, staging = m_staging, failure] {
        if (failure != UpdateFailure::None) {
            discardStaging(live, staging);
            return QString();
        }
        return swapIn(live, staging);
    }));
}

void FreshclamUpdate::finish(UpdateFailure failure, const QString &detail)
{
    // Cleared before the signal, so a slot on `finished` can call start() at once.
    m_running = false;
    emit finished(failure, detail);
}

} // namespace ostrel::platform
