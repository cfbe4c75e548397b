#include "platform/signature_engine.h"

#include <QFile>
#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <mutex>

#include <clamav.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/quarantine_vault.h"

namespace ostrel::platform {

namespace {

// The file name endings the library reads as signature files in a folder.
constexpr std::array<const char *, 38> kDatabaseEndings{
    ".db",  ".hdb", ".hdu", ".fp",  ".mdb", ".mdu", ".hsb", ".hsu", ".sfp", ".msb", ".msu", ".ndb", ".ndu",
    ".ldb", ".ldu", ".sdb", ".zmd", ".rmd", ".pdb", ".gdb", ".wdb", ".cbc", ".ftm", ".cfg", ".cvd", ".cld",
    ".cud", ".cdb", ".cat", ".crb", ".idb", ".ioc", ".yar", ".yara", ".pwdb", ".ign", ".ign2", ".imp",
};

bool isDatabaseName(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return std::any_of(kDatabaseEndings.begin(), kDatabaseEndings.end(),
                       [&lower](const char *ending) { return lower.endsWith(ending); });
}

// Lists of signatures to ignore must be read before the signatures they name.
bool isIgnoreList(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower.endsWith(".ign") || lower.endsWith(".ign2");
}

cl_error_t initialise()
{
    static std::once_flag once;
    static cl_error_t status = CL_SUCCESS;
    std::call_once(once, [] {
        // The library writes its own warnings to standard error; the app says
        // what matters in its own words.
        cl_set_clcb_msg([](enum cl_msg, const char *, const char *, void *) {});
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

// The signature files of a folder, in the order they load, or why there are none.
struct DatabaseFiles
{
    SignatureEngine::Loaded::Failure failure = SignatureEngine::Loaded::Failure::None;
    QString error;
    QList<QByteArray> names;
};

DatabaseFiles listDatabaseFiles(const QString &folder, const QByteArray &nativeFolder)
{
    using Failure = SignatureEngine::Loaded::Failure;
    DatabaseFiles files;
    auto fail = [&files](Failure failure, const QString &error) {
        files.failure = failure;
        files.error = error;
        return files;
    };
    const OpenFolder opened(nativeFolder, OpenFolder::LinkAtPath::Follow);
    if (opened.status() == OpenFolder::Status::Missing)
        return fail(Failure::NoDatabase, QStringLiteral("%1 does not exist").arg(folder));
    if (!opened.isOpen())
        return fail(Failure::Failed, QStringLiteral("%1: %2").arg(folder, systemErrorText(opened.errorCode() ? opened.errorCode() : ENOTDIR)));
    const FolderEntries listed = opened.entries();
    if (listed.errorCode)
        return fail(Failure::Failed, QStringLiteral("%1: %2").arg(folder, systemErrorText(listed.errorCode)));
    for (const FolderEntry &entry : listed.entries) {
        // Only regular files: a FIFO named like a database would hold the
        // loader forever.
        if (entry.kind == FolderEntry::Kind::File && isDatabaseName(entry.name))
            files.names.append(entry.name);
    }
    if (files.names.isEmpty())
        return fail(Failure::NoDatabase, QStringLiteral("%1 holds no signature file").arg(folder));
    std::sort(files.names.begin(), files.names.end(), [](const QByteArray &a, const QByteArray &b) {
        return isIgnoreList(a) != isIgnoreList(b) ? isIgnoreList(a) : a < b;
    });
    return files;
}

} // namespace

bool SignatureEngine::holdsDatabase(const QString &folder, QString *why)
{
    const DatabaseFiles files = listDatabaseFiles(folder, QFile::encodeName(folder));
    if (why)
        *why = files.error;
    return files.failure == Loaded::Failure::None;
}

SignatureEngine::Loaded SignatureEngine::load(const QString &folder)
{
    Loaded loaded;
    auto fail = [&loaded](Loaded::Failure failure, const QString &error) {
        loaded.failure = failure;
        loaded.error = error;
        return loaded;
    };
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const DatabaseFiles listed = listDatabaseFiles(folder, nativeFolder);
    if (listed.failure != Loaded::Failure::None)
        return fail(listed.failure, listed.error);
    const QList<QByteArray> &files = listed.names;

    if (const cl_error_t status = initialise(); status != CL_SUCCESS)
        return fail(Loaded::Failure::Failed, QStringLiteral("cannot start the engine: %1").arg(engineError(status)));
    std::unique_ptr<cl_engine, EngineDeleter> engine(cl_engine_new());
    if (!engine)
        return fail(Loaded::Failure::Failed, QStringLiteral("cannot start the engine: out of memory"));
    const QByteArray prefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
    unsigned signatures = 0;
    for (const QByteArray &name : std::as_const(files)) {
        const QByteArray path = prefix + name;
        if (const cl_error_t status = cl_load(path.constData(), engine.get(), &signatures, CL_DB_STDOPT);
            status != CL_SUCCESS)
            return fail(Loaded::Failure::Failed, QStringLiteral("%1: %2").arg(QFile::decodeName(path), engineError(status)));
    }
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

SignatureScan SignatureEngine::scanFile(const QString &path) const
{
    return scanFile(QFile::encodeName(path), path);
}

SignatureScan SignatureEngine::scanFile(const QByteArray &nativePath, const QString &path) const
{
    SignatureScan scan;
    // Non-blocking, so a FIFO put in the file's place cannot hold the open;
    // no link is followed.
    const FileDescriptor file(::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        scan.error = QStringLiteral("%1: %2").arg(path, error == ELOOP ? QStringLiteral("a link") : systemErrorText(error));
        return scan;
    }
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0) {
        scan.error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
        return scan;
    }
    if (!S_ISREG(info.st_mode)) {
        scan.error = QStringLiteral("%1: not a regular file").arg(path);
        return scan;
    }
    scan.size = info.st_size;
    scan.identity = {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    cl_scan_options options = {};
    options.general = CL_SCAN_GENERAL_HEURISTICS;
    options.parse = ~0u;
    const char *name = nullptr;
    unsigned long scanned = 0;
    const cl_error_t status = cl_scandesc(file.get(), nativePath.constData(), &name, &scanned, m_engine, &options);
    if (status == CL_VIRUS) {
        scan.outcome = SignatureScan::Outcome::Found;
        scan.signature = QString::fromUtf8(name ? name : "");
    } else if (status == CL_CLEAN) {
        scan.outcome = SignatureScan::Outcome::Clean;
    } else {
        scan.error = QStringLiteral("%1: %2").arg(path, engineError(status));
    }
    return scan;
}

} // namespace ostrel::platform
