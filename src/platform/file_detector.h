#pragma once

// What scans a file for signatures, whichever detector does it: the engine
// in this process (signature_engine.h) or the system's scanner daemon
// (clamd_client.h). A scan gives each of its workers a scanner of its own.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

#include "platform/file_system.h"

namespace ostrel::platform {

// What scanning one file gave.
struct SignatureScan
{
    enum class Outcome {
        Clean,
        Found,  // `signature` names what matched
        Failed, // the file could not be scanned; `error` says why
        // Examined in part: the file, or a file packed inside it, is beyond
        // the engine's size limits; nothing matched in what was examined.
        // `error` says what was left out.
        Partly,
        Stopped, // the scan was told to stop before it ended
        // The detector itself cannot go on (the daemon went away or stopped
        // answering): the file is not scanned and neither is any other;
        // `error` says why.
        Broken,
    };
    Outcome outcome = Outcome::Failed;
    QString signature;
    QString error;
    qint64 size = 0; // the size of the file scanned (read from the open file)
    FileIdentity identity; // of the file scanned, from the open file
};

// Scans files one after another, for one worker at a time.
class FileScanner
{
public:
    virtual ~FileScanner() = default;
    // Scans the regular file at `nativePath` (opened without following a
    // link, see openFileToScan); `path` is how errors name it. Once `stop`
    // is set the scan breaks off and comes back Stopped.
    virtual SignatureScan scanFile(const QByteArray &nativePath, const QString &path,
                                   const std::atomic_bool *stop) = 0;
};

class FileDetector
{
public:
    virtual ~FileDetector() = default;
    // A scanner for one worker; safe to call from any thread.
    virtual std::unique_ptr<FileScanner> scanner() const = 0;
};

} // namespace ostrel::platform
