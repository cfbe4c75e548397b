#pragma once

// The two records a scan produces and the threat review screens read:
// ScanResult (one finished scan) and ThreatInfo (one threat in it), their JSON
// form, the date-time they carry, and the table of threat kinds.
//
// How QML reads them
// ------------------
// All three are value types (Q_GADGET + QML_VALUE_TYPE), handed to QML as
// copies. Every field is a read-only property of the same name:
//
//   property var scanResult            // a ScanResult, e.g. from Routes.threatDetails
//   scanResult.type                    // "Quick Scan" / "Folder Scan"
//   scanResult.dateTime                // a scanDateTime (below)
//   scanResult.scannedFiles            // number
//   scanResult.threatsFound            // number, as stored (not the list length)
//   scanResult.targetPath              // string, or null for the quick scan
//   scanResult.durationMs              // number, or null when not stored
//   scanResult.detectedThreats         // JS array of threatInfo, in order found
//   scanResult.threatCount             // length of detectedThreats
//   scanResult.threatAt(i)             // one threatInfo without building the array
//   scanResult.skippedFiles            // files that could not be read (0 when none)
//   scanResult.skippedFolders          // folders that could not be entered
//   scanResult.partlyScanned           // files examined only in part
//   scanResult.simulated               // the verdicts came from the simulation
//   scanResult.nothingScanned          // no file was examined and nothing found
//
//   threat.filePath, threat.fileName, threat.threatType, threat.severity,
//   threat.description, threat.fileSize (number), threat.detectedAt (scanDateTime),
//   threat.signature (the signature that matched, or null: simulated threats
//   and records stored without it have none)
//
//   when.year, .month, .day, .hour, .minute, .second, .microsecond (0..999999),
//   when.utc (held in UTC), when.text (the stored ISO-8601 text),
//   when.toLocal() (the same moment as local fields), when.toDateTime() (a JS
//   Date, millisecond precision).
//
// Reading `detectedThreats` builds a fresh array each time: read it once into
// a property (or use threatCount/threatAt) rather than in every delegate.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/file_system.h"

namespace ostrel::scanning {

using Json = nlohmann::ordered_json;

// Texts read from a record are cut to this many UTF-16 units, the cut marked
// with a final "…": a longer one only comes from a damaged or hostile file
// (the longest real one is a path), and would hold the UI thread for seconds
// while the screen lays it out.
inline constexpr qsizetype kMaxRecordTextLength = 4096;

// What decoding had to change to give a usable record.
struct DecodeNotes
{
    bool textCut = false; // a text was longer than kMaxRecordTextLength
};

// A calendar date-time with microseconds, either local (no zone) or UTC.
// Text form: 2025-03-07T09:05:03.041, with three more digits when the
// microseconds are not zero (2025-03-07T09:05:03.041250), and a final "Z" for
// UTC. Reading accepts any ISO-8601 date-time of that shape: fraction of any
// length or none, seconds optional, "Z" or a numeric offset (a time with an
// offset is kept as the same moment in UTC, which must fall within the years
// 0000 to 9999, so that it can be written back).
class ScanDateTime
{
    Q_GADGET
    QML_VALUE_TYPE(scanDateTime)
    QML_UNCREATABLE("Date-times come from scan records")
    Q_PROPERTY(int year READ year CONSTANT)
    Q_PROPERTY(int month READ month CONSTANT)
    Q_PROPERTY(int day READ day CONSTANT)
    Q_PROPERTY(int hour READ hour CONSTANT)
    Q_PROPERTY(int minute READ minute CONSTANT)
    Q_PROPERTY(int second READ second CONSTANT)
    Q_PROPERTY(int microsecond READ microsecond CONSTANT)
    Q_PROPERTY(bool utc READ isUtc CONSTANT)
    Q_PROPERTY(QString text READ toText CONSTANT)

public:
    ScanDateTime() = default;
    // Fields are taken as given; fromText and the factories validate.
    ScanDateTime(int year, int month, int day, int hour, int minute, int second,
                 int microsecond = 0, bool utc = false);

    // The current local time, to the microsecond.
    static ScanDateTime nowLocal();
    static std::optional<ScanDateTime> fromText(QStringView text);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int microsecond() const { return m_microsecond; }
    bool isUtc() const { return m_utc; }

    QString toText() const;
    // The same moment as local fields (a local time is returned as it is).
    Q_INVOKABLE ostrel::scanning::ScanDateTime toLocal() const;
    // Millisecond precision; local or UTC as held.
    Q_INVOKABLE QDateTime toDateTime() const;

    friend bool operator==(const ScanDateTime &, const ScanDateTime &) = default;

private:
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_microsecond = 0;
    bool m_utc = false;
};

// A threat's severity as its record holds it: the text, kept as it stands
// (shown, and written back unchanged), and the level read from it once, when
// the severity is made, in any letter case.
class ThreatSeverity
{
public:
    enum class Level { Unknown, Low, Medium, High, Critical };

    ThreatSeverity() = default;
    // Implicit: a severity is read from its text wherever one is given.
    ThreatSeverity(QString text); // NOLINT(google-explicit-constructor)

    const QString &text() const { return m_text; }
    Level level() const { return m_level; }
    // Whether the text is the level's name exactly as written by nameOf:
    // "Critical" is, "critical" is not (its level is Critical all the same).
    bool isExactName() const { return m_exactName; }

    // "Critical", "High", "Medium", "Low"; empty for Unknown.
    static QString nameOf(Level level);

    friend bool operator==(const ThreatSeverity &, const ThreatSeverity &) = default;

private:
    QString m_text;
    Level m_level = Level::Unknown;
    bool m_exactName = false;
};

// The file a signature scan found, as it stood then: the path's own bytes
// (a name that is not valid UTF-8 keeps them) and its identity. An action on
// the threat acts only on this very file.
struct ScannedFile
{
    QByteArray nativePath;
    platform::FileIdentity identity;

    friend bool operator==(const ScannedFile &, const ScannedFile &) = default;
};

// What was done with a threat's file, and when.
struct ThreatStatus
{
    enum class Kind { Quarantined, Deleted, Restored };
    Kind kind = Kind::Quarantined;
    ScanDateTime at;

    // "quarantined", "deleted", "restored": the stored form.
    static QString nameOf(Kind kind);
    static std::optional<Kind> kindNamed(QStringView name);

    friend bool operator==(const ThreatStatus &, const ThreatStatus &) = default;
};

// One threat found by a scan.
class ThreatInfo
{
    Q_GADGET
    QML_VALUE_TYPE(threatInfo)
    QML_UNCREATABLE("Threats come from scan records")
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString threatType MEMBER threatType CONSTANT)
    Q_PROPERTY(QString severity READ severityText CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(qint64 fileSize MEMBER fileSize CONSTANT)
    Q_PROPERTY(ostrel::scanning::ScanDateTime detectedAt MEMBER detectedAt CONSTANT)
    Q_PROPERTY(QVariant signature READ signatureValue CONSTANT)
    // "quarantined", "deleted", "restored", or empty when nothing was done.
    Q_PROPERTY(QString status READ statusName CONSTANT)
    Q_PROPERTY(QVariant statusAt READ statusAtValue CONSTANT)

public:
    QString filePath;
    QString fileName;
    QString threatType;
    ThreatSeverity severity;
    QString description;
    qint64 fileSize = 0;
    ScanDateTime detectedAt;
    // The name of the signature that matched; none for a simulated threat.
    std::optional<QString> signature;
    // The file the signature scan found; none for a simulated threat.
    std::optional<ScannedFile> scannedFile;
    // What was done with the file; none until something was.
    std::optional<ThreatStatus> status;

    // Keys in this order: filePath, fileName, threatType, severity,
    // description, fileSize, detectedAt, then signature, scannedFile
    // ({device, inode, size, modifiedNs, and nativePath in base64 when the
    // path's bytes are not its UTF-8 text}), status and statusAt, each only
    // when there is one.
    Json toJson() const;
    // Every key but signature required, strings as strings, fileSize a JSON
    // integer within the signed 64-bit range; signature missing, null or a
    // string; anything else gives nothing. Over-long texts are cut (see
    // kMaxRecordTextLength) and noted in `notes`.
    static std::optional<ThreatInfo> fromJson(const Json &json, DecodeNotes *notes = nullptr);

    friend bool operator==(const ThreatInfo &, const ThreatInfo &) = default;

private:
    QVariant signatureValue() const;
    QString severityText() const { return severity.text(); }
    QString statusName() const { return status ? ThreatStatus::nameOf(status->kind) : QString(); }
    QVariant statusAtValue() const;
};

// One finished scan.
class ScanResult
{
    Q_GADGET
    QML_VALUE_TYPE(scanResult)
    QML_UNCREATABLE("Scan results come from the scan screen")
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(ostrel::scanning::ScanDateTime dateTime MEMBER dateTime CONSTANT)
    Q_PROPERTY(qint64 scannedFiles MEMBER scannedFiles CONSTANT)
    Q_PROPERTY(qint64 threatsFound MEMBER threatsFound CONSTANT)
    Q_PROPERTY(QVariant targetPath READ targetPathValue CONSTANT)
    Q_PROPERTY(QVariant durationMs READ durationMsValue CONSTANT)
    Q_PROPERTY(QVariantList detectedThreats READ detectedThreatsValue CONSTANT)
    Q_PROPERTY(int threatCount READ threatCount CONSTANT)
    Q_PROPERTY(qint64 skippedFiles MEMBER skippedFiles CONSTANT)
    Q_PROPERTY(qint64 skippedFolders MEMBER skippedFolders CONSTANT)
    Q_PROPERTY(qint64 partlyScanned MEMBER partlyScanned CONSTANT)
    Q_PROPERTY(bool simulated MEMBER simulated CONSTANT)
    Q_PROPERTY(bool nothingScanned READ nothingScanned CONSTANT)

public:
    QString type;
    ScanDateTime dateTime;
    qint64 scannedFiles = 0;
    qint64 threatsFound = 0;
    std::optional<QString> targetPath;
    std::optional<qint64> durationMs;
    QList<ThreatInfo> detectedThreats;
    // What the scan could not cover: files it could not read, folders it could
    // not enter, files examined only in part.
    qint64 skippedFiles = 0;
    qint64 skippedFolders = 0;
    qint64 partlyScanned = 0;
    // The verdicts were drawn by the simulation: no file was examined for them.
    bool simulated = false;

    // Keys in this order: type, dateTime, scannedFiles, threatsFound,
    // targetPath, durationMs (null when absent), detectedThreats; then, only
    // when they are not zero or false, skippedFiles, skippedFolders,
    // partlyScanned and simulated (true), so a record without them is written
    // as records always were.
    Json toJson() const;
    // type, dateTime, scannedFiles and threatsFound required; targetPath,
    // durationMs and detectedThreats may be missing or null; the three counts
    // of what was not covered may be missing, null or JSON integers,
    // simulated missing, null or a JSON boolean. threatsFound is kept as stored. Over-long
    // texts are cut, as for ThreatInfo.
    static std::optional<ScanResult> fromJson(const Json &json, DecodeNotes *notes = nullptr);

    int threatCount() const { return int(detectedThreats.size()); }
    // The scan examined no file and found nothing: it cannot call anything
    // clean (an empty folder, or every file unreadable).
    bool nothingScanned() const { return scannedFiles == 0 && threatsFound == 0; }
    Q_INVOKABLE ostrel::scanning::ThreatInfo threatAt(int index) const;

    friend bool operator==(const ScanResult &, const ScanResult &) = default;

private:
    QVariant targetPathValue() const;
    QVariant durationMsValue() const;
    QVariantList detectedThreatsValue() const;
};

// One row of the threat table: a flagged file gets one of these at random.
struct ThreatKind
{
    const char *threatType;
    const char *severity;
    const char *description;
};

inline constexpr std::size_t kThreatKindCount = 6;
const std::array<ThreatKind, kThreatKindCount> &threatTable();

// The row of the threat table for a signature engine's name of what it found
// (e.g. "Win.Trojan.Agent-123"), by the words in the name, case-insensitively:
// Ransom -> Ransomware; Trojan -> Trojan; Spyware, Keylogger -> Spyware;
// Adware, PUA -> Adware; Heuristic(s), Suspicious -> Suspicious; anything
// else -> Malware. The first rule that matches wins.
const ThreatKind &threatKindForSignature(QStringView signature);

// The file name of a path: everything after its last '\' or '/'.
QString lastPathSegment(const QString &path);

// The scan screen's date-time text, in local time:
// "2025-03-07 1:40 PM" (12-hour clock, 0 and 12 read 12).
QString formatScanDateTime(const ScanDateTime &when);

} // namespace ostrel::scanning

Q_DECLARE_METATYPE(ostrel::scanning::ScanDateTime)
Q_DECLARE_METATYPE(ostrel::scanning::ThreatInfo)
Q_DECLARE_METATYPE(ostrel::scanning::ScanResult)
