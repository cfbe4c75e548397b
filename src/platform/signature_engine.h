#pragma once

// The signature engine: a thin seam over libclamav, the system's malware
// scanning library. It loads a signature database once and scans files
// with it, from any number of threads at once.

#include <QString>

#include <atomic>
#include "platform/file_detector.h"

#include <memory>

struct cl_engine;

namespace ostrel::platform {

// How far a database load has come, shared between the loading thread and
// whoever watches it; `cancel` asks the load to stop at the next file.
struct LoadProgress
{
    std::atomic<int> filesLoaded{0};
    std::atomic<int> filesTotal{0};
    std::atomic<bool> cancel{false};
};

class SignatureEngine : public FileDetector
{
public:
    // What loading a database gave: an engine, or why there is none.
    struct Loaded
    {
        enum class Failure {
            None,
            NoDatabase, // the folder is missing or holds no signature file
            Failed,     // the database is there but did not load
            Cancelled,  // the load was asked to stop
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

    struct LoadOptions
    {
        // Where the engine keeps its temporary files (the app's own
        // temporary folder); the engine's default when empty.
        QString tempFolder{};
        // Counts the files loaded; may be null.
        std::shared_ptr<LoadProgress> progress{};
    };

    // Loads the signature database of `folder` and prepares the engine for
    // scanning. Every entry is looked at first without following a link or
    // opening it: when the folder holds only regular signature files and no
    // official database twice, the engine loads the folder as one (keeping
    // the newer of daily.cld and daily.cvd itself); otherwise the files that
    // selectDatabaseFiles chose load one by one, so a FIFO, a link or an
    // older copy of a database is never handed to the engine. Blocks for as
    // long as the database takes: run it on a worker thread. The engine
    // cannot stop inside one file; a cancel takes effect between files and
    // before the engine is prepared.
    static Loaded load(const QString &folder, const LoadOptions &options);
    static Loaded load(const QString &folder) { return load(folder, LoadOptions{}); }

    // Adds the app's allow list (a false-positive database in the engine's
    // SHA-256 format, see quarantine_vault.h) to an engine being loaded: a
    // missing file adds nothing; a file with a line that is not
    // "sha256:size:name" is left out as a whole. Returns why it was left out,
    // or nothing.
    static QString loadAllowList(cl_engine *engine, const QString &path);

    ~SignatureEngine() override;
    SignatureEngine(const SignatureEngine &) = delete;
    SignatureEngine &operator=(const SignatureEngine &) = delete;

    // Scans one regular file with the engine's standard options (archives,
    // executables, documents and mail opened within the default limits).
    // A link, FIFO, device or folder at `path` fails without waiting, as does
    // a file that cannot be opened. A file larger than maxFileSize() is not
    // read at all, and one that holds a packed file beyond it is examined
    // without that file: both come back Partly, never Clean. Safe to call
    // from several threads. `nativePath` is the path as the file system names
    // it; `path` is how errors name the file. Once `stop` is set the scan
    // breaks off at the engine's next file boundary (within an archive too)
    // and comes back Stopped; nothing it left unfinished is remembered as
    // clean.
    SignatureScan scanFile(const QByteArray &nativePath, const QString &path,
                           const std::atomic_bool *stop = nullptr) const;
    SignatureScan scanFile(const QString &path) const;
    // A scanner over this engine (it is the same for every worker); the
    // engine must outlive it.
    std::unique_ptr<FileScanner> scanner() const override;

    // The largest file the engine reads, in bytes (the library's limit).
    qint64 maxFileSize() const;

private:
    // Sets up how the engine scans: its break and size callbacks and its
    // temporary folder, the app's own.
    explicit SignatureEngine(cl_engine *engine);
    cl_engine *m_engine;
};

} // namespace ostrel::platform
