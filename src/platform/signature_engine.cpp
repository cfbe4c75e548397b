#include "platform/signature_engine.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>
#include <limits>
#include <mutex>

#include <clamav.h>

#include "platform/app_folders.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/signature_database.h"
#include "platform/quarantine_vault.h"

namespace ostrel::platform {

namespace {

// The engine's own error messages while this thread loads a database: a
// folder load fails with one code for the whole folder, and these name the
// file. Kept only while a load asks for them, and bounded.
thread_local bool t_keepingErrors = false;
thread_local QByteArray t_engineErrors;
constexpr qsizetype kKeptEngineErrors = 4096;

void noteEngineError(const char *message)
{
    if (!t_keepingErrors || t_engineErrors.size() >= kKeptEngineErrors)
        return;
    t_engineErrors += QByteArray(message).trimmed().left(kKeptEngineErrors) + '\n';
}

// The message that names the file a folder load failed on ("Can't load
// FILE: why"); empty when there is none.
QString folderLoadError()
{
    const QList<QByteArray> messages = t_engineErrors.split('\n');
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->startsWith("Can't load "))
            return QString::fromUtf8(it->mid(int(sizeof("Can't load ")) - 1));
    }
    return {};
}

cl_error_t initialise()
{
    static std::once_flag once;
    static cl_error_t status = CL_SUCCESS;
    std::call_once(once, [] {
        // The library writes its own warnings to standard error; the app says
        // what matters in its own words.
        cl_set_clcb_msg([](enum cl_msg severity, const char *, const char *message, void *) {
            if (severity == CL_MSG_ERROR && message)
                noteEngineError(message);
        });
        status = cl_init(CL_INIT_DEFAULT);
    });
    return status;
}

QString engineError(cl_error_t code)
{
    return QString::fromUtf8(cl_strerror(code));
}

struct EngineDeleter
{
    void operator()(cl_engine *engine) const { cl_engine_free(engine); }
};

// What one scan tells the engine's callbacks and learns from them.
struct ScanContext
{
    const std::atomic_bool *stop = nullptr;
    unsigned long maxFileSize = 0;
    // A packed file was beyond the size limit, so the engine passed it over.
    bool leftOut = false;

    bool stopping() const { return stop && stop->load(std::memory_order_relaxed); }
};

ScanContext *contextOf(void *context)
{
    return static_cast<ScanContext *>(context);
}

// Before each file, the scanned one and each one unpacked from it (also
// those the engine knows clean from before): once stopping, it is passed
// over unread.
cl_error_t beforeFile(int, const char *, void *context)
{
    return contextOf(context)->stopping() ? CL_BREAK : CL_CLEAN;
}

// After each file: once stopping, what was cut short is marked as a finding
// so that the engine never remembers it as clean (the scan's own outcome
// reads Stopped all the same).
cl_error_t afterFile(int, int, const char *, void *context)
{
    return contextOf(context)->stopping() ? CL_VIRUS : CL_CLEAN;
}

// For each member an archive lists, before it is unpacked: the engine passes
// over a member beyond its size limit without a word, so the size the
// archive states is checked here; once stopping, the archive is not unpacked
// further. (An archive that keeps the size elsewhere, as zip64 does, states
// the largest 32-bit size: taken as beyond the limit, the cautious reading.)
cl_error_t archiveMember(const char *, unsigned long, const char *, unsigned long realSize, int, unsigned int,
                         void *context)
{
    ScanContext *scan = contextOf(context);
    if (scan->stopping())
        return CL_VIRUS;
    if (scan->maxFileSize > 0 && realSize > scan->maxFileSize)
        scan->leftOut = true;
    return CL_CLEAN;
}

// What the library names a limit it reached: an alert of its "exceeds max"
// heuristic, or none at all for a file beyond the size limit.
bool isLimitAlert(const char *name)
{
    return !name || !*name || QByteArray(name).startsWith("Heuristics.Limits.Exceeded");
}

} // namespace

QString SignatureEngine::defaultFolder()
{
    return QFile::decodeName(cl_retdbdir());
}

QString SignatureEngine::libraryVersion()
{
    return QString::fromUtf8(cl_retver());
}

namespace {

SignatureEngine::Loaded::Failure failureOf(DatabaseFacts::State state)
{
    return state == DatabaseFacts::State::Unreadable ? SignatureEngine::Loaded::Failure::Failed
                                                      : SignatureEngine::Loaded::Failure::NoDatabase;
}

cl_error_t reportProgress(size_t total, size_t completed, void *context)
{
    auto *progress = static_cast<LoadProgress *>(context);
    progress->filesTotal = int(std::min<size_t>(total, std::numeric_limits<int>::max()));
    progress->filesLoaded = int(std::min<size_t>(completed, std::numeric_limits<int>::max()));
    // The engine does not stop on an answer here yet; the load stops at the
    // next file it hands over (see load).
    return CL_SUCCESS;
}

} // namespace

bool SignatureEngine::holdsDatabase(const QString &folder, QString *why)
{
    const DatabaseSelection selection = selectDatabaseFiles(folder, QDateTime::currentSecsSinceEpoch());
    if (why)
        *why = selection.error;
    return selection.state == DatabaseFacts::State::Ready;
}

SignatureEngine::Loaded SignatureEngine::load(const QString &folder, const LoadOptions &options)
{
    Loaded loaded;
    auto fail = [&loaded](Loaded::Failure failure, const QString &error) {
        loaded.failure = failure;
        loaded.error = error;
        return loaded;
    };
    const std::shared_ptr<LoadProgress> progress = options.progress ? options.progress : std::make_shared<LoadProgress>();
    auto cancelled = [&progress] { return progress->cancel.load(); };
    const DatabaseSelection selection = selectDatabaseFiles(folder, QDateTime::currentSecsSinceEpoch());
    if (selection.state != DatabaseFacts::State::Ready)
        return fail(failureOf(selection.state), selection.error);

    if (const cl_error_t status = initialise(); status != CL_SUCCESS)
        return fail(Loaded::Failure::Failed, QStringLiteral("cannot start the engine: %1").arg(engineError(status)));
    std::unique_ptr<cl_engine, EngineDeleter> engine(cl_engine_new());
    if (!engine)
        return fail(Loaded::Failure::Failed, QStringLiteral("cannot start the engine: out of memory"));
    if (!options.tempFolder.isEmpty()) {
        const QByteArray temp = QFile::encodeName(options.tempFolder);
        if (const cl_error_t status = cl_engine_set_str(engine.get(), CL_ENGINE_TMPDIR, temp.constData());
            status != CL_SUCCESS)
            return fail(Loaded::Failure::Failed, QStringLiteral("cannot start the engine: %1").arg(engineError(status)));
    }
    unsigned signatures = 0;
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (selection.wholeFolder) {
        cl_engine_set_clcb_sigload_progress(engine.get(), reportProgress, progress.get());
        t_engineErrors.clear();
        t_keepingErrors = true;
        const cl_error_t status = cl_load(nativeFolder.constData(), engine.get(), &signatures, CL_DB_STDOPT);
        t_keepingErrors = false;
        cl_engine_set_clcb_sigload_progress(engine.get(), nullptr, nullptr);
        if (status != CL_SUCCESS) {
            const QString named = folderLoadError();
            return fail(Loaded::Failure::Failed,
                        named.isEmpty() ? QStringLiteral("%1: %2").arg(folder, engineError(status)) : named);
        }
    } else {
        // File by file, over the checked list (see the header).
        const QByteArray prefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
        progress->filesTotal = int(selection.names.size());
        for (const QByteArray &name : selection.names) {
            if (cancelled())
                return fail(Loaded::Failure::Cancelled, QStringLiteral("the load was stopped"));
            const QByteArray path = prefix + name;
            if (const cl_error_t status = cl_load(path.constData(), engine.get(), &signatures, CL_DB_STDOPT);
                status != CL_SUCCESS)
                return fail(Loaded::Failure::Failed, QStringLiteral("%1: %2").arg(QFile::decodeName(path), engineError(status)));
            ++progress->filesLoaded;
        }
    }
    if (cancelled())
        return fail(Loaded::Failure::Cancelled, QStringLiteral("the load was stopped"));
    if (signatures == 0)
        return fail(Loaded::Failure::NoDatabase, QStringLiteral("%1 holds no signatures").arg(folder));
    if (const QString left = loadAllowList(engine.get(), allowListPath()); !left.isEmpty())
        qWarning().noquote() << QStringLiteral("The allow list is not used: %1").arg(left);
    if (const cl_error_t status = cl_engine_compile(engine.get()); status != CL_SUCCESS)
        return fail(Loaded::Failure::Failed, QStringLiteral("cannot prepare the signatures: %1").arg(engineError(status)));
    loaded.engine = std::shared_ptr<const SignatureEngine>(new SignatureEngine(engine.release()));
    loaded.signatures = signatures;
    return loaded;
}

SignatureEngine::SignatureEngine(cl_engine *engine) : m_engine(engine)
{
    cl_engine_set_clcb_pre_cache(m_engine, beforeFile);
    cl_engine_set_clcb_pre_scan(m_engine, beforeFile);
    cl_engine_set_clcb_post_scan(m_engine, afterFile);
    cl_engine_set_clcb_meta(m_engine, archiveMember);
    // Unpacked archive members go to the app's own temporary folder, never
    // the one every program shares; the engine removes them as each scan
    // ends, a stopped one included.
    if (const std::optional<QString> temp = appTempDirectory())
        cl_engine_set_str(m_engine, CL_ENGINE_TMPDIR, QFile::encodeName(*temp).constData());
}

qint64 SignatureEngine::maxFileSize() const
{
    int error = CL_SUCCESS;
    const long long size = cl_engine_get_num(m_engine, CL_ENGINE_MAX_FILESIZE, &error);
    return error == CL_SUCCESS ? qint64(size) : 0;
}

QString SignatureEngine::loadAllowList(cl_engine *engine, const QString &path)
{
    // Far above any real list (a line takes about 100 bytes).
    constexpr qint64 kMaxAllowListBytes = 16 * 1024 * 1024;
    if (path.isEmpty())
        return {};
    const FileContent list = readRegularFile(path, kMaxAllowListBytes);
    if (list.status == FileContent::Status::Missing)
        return {};
    if (list.status == FileContent::Status::Failed)
        return QStringLiteral("%1: %2").arg(path, list.error);
    static const QRegularExpression kLine(QStringLiteral("^[0-9a-f]{64}:[0-9]{1,19}:[A-Za-z0-9._-]+$"));
    bool any = false;
    for (const QByteArray &line : list.bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        if (!kLine.match(QString::fromLatin1(line)).hasMatch())
            return QStringLiteral("%1: a line is not a hash, a size and a name").arg(path);
        any = true;
    }
    if (!any)
        return {};
    unsigned loaded = 0;
    if (const cl_error_t status = cl_load(QFile::encodeName(path).constData(), engine, &loaded, CL_DB_STDOPT);
        status != CL_SUCCESS)
        return QStringLiteral("%1: %2").arg(path, engineError(status));
    return {};
}

SignatureEngine::~SignatureEngine()
{
    cl_engine_free(m_engine);
}

namespace {

class EngineScanner : public FileScanner
{
public:
    explicit EngineScanner(const SignatureEngine &engine) : m_engine(engine) {}
    SignatureScan scanFile(const QByteArray &nativePath, const QString &path, const std::atomic_bool *stop) override
    {
        return m_engine.scanFile(nativePath, path, stop);
    }

private:
    const SignatureEngine &m_engine;
};

} // namespace

std::unique_ptr<FileScanner> SignatureEngine::scanner() const
{
    return std::make_unique<EngineScanner>(*this);
}

SignatureScan SignatureEngine::scanFile(const QString &path) const
{
    return scanFile(QFile::encodeName(path), path);
}

SignatureScan SignatureEngine::scanFile(const QByteArray &nativePath, const QString &path,
                                        const std::atomic_bool *stop) const
{
    SignatureScan scan;
    const FileDescriptor file(openFileToScan(nativePath, path, scan.identity, scan.error));
    if (file.get() < 0)
        return scan;
    scan.size = scan.identity.size;
    const qint64 limit = maxFileSize();
    if (limit > 0 && scan.size > limit) {
        // The library would pass it over unread and call it clean.
        scan.outcome = SignatureScan::Outcome::Partly;
        scan.error = QStringLiteral("%1: larger than the %2 bytes the engine reads").arg(path).arg(limit);
        return scan;
    }
    cl_scan_options options = {};
    options.general = CL_SCAN_GENERAL_HEURISTICS;
    options.parse = ~0u;
    // A limit reached inside the file (scan size, time, depth, count) is
    // reported rather than read as clean; a signature found elsewhere in
    // the file still comes first.
    options.heuristic = CL_SCAN_HEURISTIC_EXCEEDS_MAX;
    ScanContext context{.stop = stop, .maxFileSize = static_cast<unsigned long>(std::max<qint64>(limit, 0))};
    const char *name = nullptr;
    unsigned long scanned = 0;
    const cl_error_t status = cl_scandesc_callback(file.get(), nativePath.constData(), &name, &scanned, m_engine,
                                                   &options, &context);
    if (context.stopping()) {
        scan.outcome = SignatureScan::Outcome::Stopped;
    } else if (status == CL_VIRUS && !isLimitAlert(name)) {
        scan.outcome = SignatureScan::Outcome::Found;
        scan.signature = QString::fromUtf8(name);
    } else if (status == CL_VIRUS || status == CL_EMAXSIZE || status == CL_EMAXFILES || status == CL_EMAXREC
               || status == CL_ETIMEOUT) {
        scan.outcome = SignatureScan::Outcome::Partly;
        scan.error = QStringLiteral("%1: %2").arg(path, status == CL_VIRUS ? QString::fromUtf8(name ? name : "")
                                                                          : engineError(status));
    } else if (status == CL_CLEAN && context.leftOut) {
        scan.outcome = SignatureScan::Outcome::Partly;
        scan.error = QStringLiteral("%1: holds a packed file larger than the %2 bytes the engine reads").arg(path).arg(limit);
    } else if (status == CL_CLEAN) {
        scan.outcome = SignatureScan::Outcome::Clean;
    } else {
        scan.error = QStringLiteral("%1: %2").arg(path, engineError(status));
    }
    return scan;
}

} // namespace ostrel::platform
