#pragma once

// The signature engine: a thin seam over libclamav, the system's malware
// scanning library. It loads a signature database once and scans files
// with it, from any number of threads at once.

#include <QString>

#include "platform/file_system.h"

#include <memory>

struct cl_engine;

namespace ostrel::platform {

// What scanning one file gave.
struct SignatureScan
{
    enum class Outcome {
        Clean,
        Found,  // `signature` names what matched
        Failed, // the file could not be scanned; `error` says why
    };
    Outcome outcome = Outcome::Failed;
    QString signature;
    QString error;
    qint64 size = 0; // the size of the file scanned (read from the open file)
    FileIdentity identity; // of the file scanned, from the open file
};

class SignatureEngine
{
public:
    // What loading a database gave: an engine, or why there is none.
    struct Loaded
    {
        enum class Failure {
            None,
            NoDatabase, // the folder is missing or holds no signature file
            Failed,     // the database is there but did not load
        };
        std::shared_ptr<const SignatureEngine> engine;
        Failure failure = Failure::None;
        QString error;
        unsigned signatures = 0;
    };

    // The folder the library reads its database from unless told otherwise.
    static QString defaultFolder();
    // The library's version, e.g. "1.4.6".
    static QString libraryVersion();

    // Whether `folder` holds a signature file, without reading any: a quick
    // look for a start-up message. `why` says why not.
    static bool holdsDatabase(const QString &folder, QString *why = nullptr);

    // Loads every signature file of `folder` (regular files with a
    // database file name; anything else there, a FIFO included, is left
    // alone) and prepares the engine for scanning. Blocks for as long as
    // the database takes: run it on a worker thread.
    static Loaded load(const QString &folder);

    // Adds the app's allow list (a false-positive database in the engine's
    // SHA-256 format, see quarantine_vault.h) to an engine being loaded: a
    // missing file adds nothing; a file with a line that is not
    // "sha256:size:name" is left out as a whole. Returns why it was left out,
    // or nothing.
    static QString loadAllowList(cl_engine *engine, const QString &path);

    ~SignatureEngine();
    SignatureEngine(const SignatureEngine &) = delete;
    SignatureEngine &operator=(const SignatureEngine &) = delete;

    // Scans one regular file with the engine's standard options (archives,
    // executables, documents and mail opened within the default limits).
    // A link, FIFO, device or folder at `path` fails without waiting, as does
    // a file that cannot be opened. Safe to call from several threads.
    // `nativePath` is the path as the file system names it; `path` is how
    // errors name the file.
    SignatureScan scanFile(const QByteArray &nativePath, const QString &path) const;
    SignatureScan scanFile(const QString &path) const;

private:
    explicit SignatureEngine(cl_engine *engine) : m_engine(engine) {}
    cl_engine *m_engine;
};

} // namespace ostrel::platform
