/*
 * Converts scan results, their threats and their date-times between memory and the JSON and text
 * forms they are saved in. Writing runs from a ScanResult down through its threats to their dates,
 * and reading runs the same way with nullopt as the sign of failure. A bad required field fails
 * the whole result, whereas a threat's file identity or status that does not decode is dropped by
 * itself. Texts are cut to a fixed length as they are read, which the caller's DecodeNotes
 * records. The rest picks a threat kind for a signature name and formats dates and paths for
 * display.
 */
#include "scanning/scan_records.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <chrono>
#include <ctime>
#include <limits>

namespace ostrel::scanning {

namespace {

using namespace std::chrono;

constexpr int kMicrosPerMilli = 1000;
constexpr int kFractionDigits = 6;
// The years the four-digit text form can hold.
constexpr int kFirstYear = 0;
constexpr int kLastYear = 9999;

bool isLeapYear(int year)
{
    // By this rule 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already lie in 1 to 12, because it indexes the table directly.
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[std::size_t(month - 1)];
}

// Counts the fields as UTC, with no time zone applied. They must form a real date, so callers pass
// fields that have been checked.
sys_seconds toSysSeconds(int year, int month, int day, int hour, int minute, int second)
{
    const sys_days date{std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)}};
    return date + hours{hour} + minutes{minute} + seconds{second};
}

ScanDateTime fromSysSeconds(sys_seconds moment, int microsecond, bool utc)
{
    // Flooring rather than truncating keeps the time of day positive before 1970: one second
    // before the epoch becomes 1969-12-31 23:59:59.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss clock{moment - date};
    return ScanDateTime(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                        int(clock.hours().count()), int(clock.minutes().count()),
                        int(clock.seconds().count()), microsecond, utc);
}

ScanDateTime localFromTimeT(std::time_t seconds, int microsecond)
{
    std::tm fields{};
    // When the system cannot convert the moment, the same moment is returned in UTC and marked so;
    // callers must therefore look at the flag and not assume local time.
    if (!localtime_r(&seconds, &fields))
        return fromSysSeconds(sys_seconds{std::chrono::seconds{seconds}}, microsecond, true);
    // The C structure counts years from 1900 and months from 0.
    return ScanDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                        fields.tm_min, fields.tm_sec, microsecond, false);
}

// Reads a fixed number of decimal digits at `pos`, moving past them.
std::optional<int> readDigits(QStringView text, qsizetype &pos, int count)
{
    // The length is tested before any character is read, and pos moves only after all digits have
    // passed, so a failed read leaves it where it was.
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        // Compared by code rather than with isDigit, which would also accept digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    pos += count;
    return value;
}

// Moves past the character only on a match, so after false the caller can try another one at the
// same place, as fromText does with '.' and then ','.
bool readChar(QStringView text, qsizetype &pos, QLatin1Char expected)
{
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

QString boundedText(const std::string &utf8Text, DecodeNotes *notes)
{
    QString text = QString::fromStdString(utf8Text);
    if (text.size() <= kMaxRecordTextLength)
        return text;
    // One place is kept for the ellipsis, so the cut text is exactly as long as the limit: with a
    // limit of 10, a longer text keeps 9 characters and the mark.
    qsizetype keep = kMaxRecordTextLength - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep; // never split a surrogate pair
    text.truncate(keep);
    text += QChar(0x2026);
    // The flag is raised and not lowered here, so one notes object can gather the cuts of many
    // fields.
    if (notes)
        notes->textCut = true;
    return text;
}

std::optional<QString> jsonString(const Json &object, const char *key, DecodeNotes *notes)
{
    // A missing key and a value of another type both give nullopt; a caller that must tell them
    // apart has to look the key up itself.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return boundedText(it->get_ref<const std::string &>(), notes);
}

// A JSON integer literal within the signed 64-bit range; 3.0 and 1e3 are not.
std::optional<qint64> jsonInteger(const Json &value)
{
    // Must come before the signed test, since is_number_integer is true for unsigned values too.
    // 9223372036854775808, one above the signed maximum, would otherwise wrap to a negative
    // number; here it is refused.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<qint64> jsonInteger(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return jsonInteger(*it);
}

std::optional<ScanDateTime> jsonDateTime(const Json &object, const char *key)
{
    // No notes are passed because a date cut for length ends in an ellipsis, which fromText
    // refuses, so it is reported as unreadable rather than shortened.
    const std::optional<QString> text = jsonString(object, key, nullptr);
    if (!text)
        return std::nullopt;
    return ScanDateTime::fromText(*text);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The threat table, one row per kind the simulated detection can report.
constexpr std::array<ThreatKind, kThreatKindCount> kThreatTable{{
    {"Malware", "Critical",
     "Malicious software designed to damage or gain unauthorized access to your system."},
    {"Trojan", "High",
     "A program that appears legitimate but contains malicious code to steal data or harm your system."},
    {"Adware", "Low",
     "Unwanted software that displays advertisements and may track your browsing habits."},
    {"Spyware", "High",
     "Software that secretly monitors user activity and collects personal information."},
    {"Suspicious", "Medium",
     "This file exhibits suspicious behavior patterns that may indicate potential threats."},
    {"Ransomware", "Critical",
     "Dangerous malware that encrypts your files and demands payment for decryption."},
}};

} // namespace

// Stores the fields as given, without checking their ranges; text from outside goes through
// fromText, which does.
ScanDateTime::ScanDateTime(int year, int month, int day, int hour, int minute, int second,
                           int microsecond, bool utc)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second),
      m_microsecond(microsecond), m_utc(utc)
{
}

ScanDateTime ScanDateTime::nowLocal()
{
    // The clock is read once and then split, so the seconds and the microseconds belong to the
    // same moment.
    const auto now = floor<microseconds>(system_clock::now());
    const auto wholeSeconds = floor<seconds>(now);
    const int micro = int((now - wholeSeconds).count());
    return localFromTimeT(system_clock::to_time_t(wholeSeconds), micro);
}

// Reads a date, a 'T' or a space, and hours and minutes; seconds, a fraction and a zone may
// follow. Without a zone the result counts as local time, and with 'Z' or a numeric offset it is
// UTC. Text left over after that makes the whole read fail.
std::optional<ScanDateTime> ScanDateTime::fromText(QStringView text)
{
    qsizetype pos = 0;
    const auto year = readDigits(text, pos, 4);
    if (!year || !readChar(text, pos, QLatin1Char('-')))
        return std::nullopt;
    const auto month = readDigits(text, pos, 2);
    if (!month || !readChar(text, pos, QLatin1Char('-')))
        return std::nullopt;
    const auto day = readDigits(text, pos, 2);
    if (!day || pos >= text.size())
        return std::nullopt;
    const QChar separator = text[pos++];
    if (separator != QLatin1Char('T') && separator != QLatin1Char('t') && separator != QLatin1Char(' '))
        return std::nullopt;
    const auto hour = readDigits(text, pos, 2);
    if (!hour || !readChar(text, pos, QLatin1Char(':')))
        return std::nullopt;
    const auto minute = readDigits(text, pos, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    int micro = 0;
    if (readChar(text, pos, QLatin1Char(':'))) {
        const auto parsedSecond = readDigits(text, pos, 2);
        if (!parsedSecond)
            return std::nullopt;
        second = *parsedSecond;
        if (readChar(text, pos, QLatin1Char('.')) || readChar(text, pos, QLatin1Char(','))) {
            int digits = 0;
            // isDigit alone would let in digits of other scripts, for which subtracting '0' gives
            // nonsense; the test against 128 keeps to ASCII.
            while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
                // Digits past the microseconds are dropped.
                if (digits < kFractionDigits)
                    micro = micro * 10 + (text[pos].unicode() - '0');
                // Counts the dropped digits as well, so that a long fraction gets no padding
                // below.
                ++digits;
                ++pos;
            }
            if (digits == 0)
                return std::nullopt;
            // Scales a short fraction to microseconds: ".5" has read 5 with one digit, and five
            // multiplications make it 500000. ".1234567" already holds 123456 and is left alone.
            for (int i = digits; i < kFractionDigits; ++i)
                micro *= 10;
        }
    }

    // The month is tested before daysInMonth uses it as an index. A leap second written as 60 and
    // the hour 24 are refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23
        || *minute > 59 || second > 59)
        return std::nullopt;

    // Returning at the end of the text here also makes the reads of text[pos] below valid.
    if (pos == text.size())
        return ScanDateTime(*year, *month, *day, *hour, *minute, second, micro, false);
    if ((text[pos] == QLatin1Char('Z') || text[pos] == QLatin1Char('z')) && pos + 1 == text.size())
        return ScanDateTime(*year, *month, *day, *hour, *minute, second, micro, true);

    // A numeric offset: +HH, +HHMM or +HH:MM (or '-').
    const QChar sign = text[pos++];
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-'))
        return std::nullopt;
    const auto offsetHours = readDigits(text, pos, 2);
    if (!offsetHours)
        return std::nullopt;
    int offsetMinutes = 0;
    if (pos < text.size()) {
        // The result is ignored because the colon is optional: "+0230" and "+02:30" both give 30
        // minutes, while "+02:" fails for want of digits.
        readChar(text, pos, QLatin1Char(':'));
        const auto parsedMinutes = readDigits(text, pos, 2);
        if (!parsedMinutes)
            return std::nullopt;
        offsetMinutes = *parsedMinutes;
    }
    if (pos != text.size() || *offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    // The offset says how far local time is ahead of UTC, so it is subtracted:
    // "2024-03-01T00:30+02:00" becomes 22:30 UTC on 2024-02-29.
    const minutes offset{(*offsetHours * 60 + offsetMinutes) * (sign == QLatin1Char('-') ? -1 : 1)};
    const sys_seconds inUtc = toSysSeconds(*year, *month, *day, *hour, *minute, second) - offset;
    const ScanDateTime moment = fromSysSeconds(inUtc, micro, true);
    // The shift can leave the years the text form can hold: "9999-12-31T23:30-01:00" falls in the
    // year 10000 and is refused.
    if (moment.year() < kFirstYear || moment.year() > kLastYear)
        return std::nullopt;
    return moment;
}

QString ScanDateTime::toText() const
{
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(m_year, 4, 10, QLatin1Char('0'))
                       .arg(m_month, 2, 10, QLatin1Char('0'))
                       .arg(m_day, 2, 10, QLatin1Char('0'))
                       .arg(m_hour, 2, 10, QLatin1Char('0'))
                       .arg(m_minute, 2, 10, QLatin1Char('0'))
                       .arg(m_second, 2, 10, QLatin1Char('0'))
                       .arg(m_microsecond / kMicrosPerMilli, 3, 10, QLatin1Char('0'));
    // Milliseconds are always written, the other three digits only when they are not zero: 250000
    // gives ".250" and 1500 gives ".001500". fromText reads both back to the same value.
    if (m_microsecond % kMicrosPerMilli != 0)
        text += QStringLiteral("%1").arg(m_microsecond % kMicrosPerMilli, 3, 10, QLatin1Char('0'));
    if (m_utc)
        text += QLatin1Char('Z');
    return text;
}

ScanDateTime ScanDateTime::toLocal() const
{
    // A time without the UTC mark already counts as local and is returned unchanged.
    if (!m_utc)
        return *this;
    const sys_seconds moment = toSysSeconds(m_year, m_month, m_day, m_hour, m_minute, m_second);
    return localFromTimeT(system_clock::to_time_t(moment), m_microsecond);
}

QDateTime ScanDateTime::toDateTime() const
{
    // QTime holds milliseconds, so the last three digits are lost here: 123456 microseconds become
    // 123 milliseconds.
    return QDateTime(QDate(m_year, m_month, m_day),
                     QTime(m_hour, m_minute, m_second, m_microsecond / kMicrosPerMilli),
                     m_utc ? QTimeZone::utc() : QTimeZone::systemTimeZone());
}

// Matches the text to a level without regard to case but keeps it as written. "critical" gets the
// level Critical with m_exactName false; a text that matches no name leaves both fields at their
// defaults.
ThreatSeverity::ThreatSeverity(QString text) : m_text(std::move(text))
{
    const QString lower = m_text.toLower();
    for (const Level level : {Level::Critical, Level::High, Level::Medium, Level::Low}) {
        const QString name = nameOf(level);
        if (lower == name.toLower()) {
            m_level = level;
            m_exactName = m_text == name;
            return;
        }
    }
}

// Gives an empty string for Unknown, which has no name of its own.
QString ThreatSeverity::nameOf(Level level)
{
    switch (level) {
    case Level::Unknown: break;
    case Level::Low: return QStringLiteral("Low");
    case Level::Medium: return QStringLiteral("Medium");
    case Level::High: return QStringLiteral("High");
    case Level::Critical: return QStringLiteral("Critical");
    }
    return {};
}

Json ThreatInfo::toJson() const
{
    Json json = Json::object();
    json["filePath"] = utf8(filePath);
    json["fileName"] = utf8(fileName);
    json["threatType"] = utf8(threatType);
    json["severity"] = utf8(severity.text());
    json["description"] = utf8(description);
    json["fileSize"] = std::int64_t(fileSize);
    json["detectedAt"] = utf8(detectedAt.toText());
    // The optional keys from here on are left out when unset, and fromJson reads a missing key as
    // unset.
    if (signature)
        json["signature"] = utf8(*signature);
    if (scannedFile) {
        Json file = Json::object();
        file["device"] = std::uint64_t(scannedFile->identity.device);
        file["inode"] = std::uint64_t(scannedFile->identity.inode);
        file["size"] = std::int64_t(scannedFile->identity.size);
        file["modifiedNs"] = std::int64_t(scannedFile->identity.modifiedNs);
        // Written only when the path's bytes differ from filePath in UTF-8, as they do for a file
        // name that is not valid UTF-8. JSON strings must be UTF-8, hence the base64. Without the
        // key, fromJson rebuilds the bytes from filePath.
        if (scannedFile->nativePath != filePath.toUtf8())
            file["nativePath"] = scannedFile->nativePath.toBase64().toStdString();
        json["scannedFile"] = std::move(file);
    }
    // The kind and its time are written together, because fromJson takes a status only when both
    // decode.
    if (status) {
        json["status"] = utf8(ThreatStatus::nameOf(status->kind));
        json["statusAt"] = utf8(status->at.toText());
    }
    return json;
}

std::optional<ThreatInfo> ThreatInfo::fromJson(const Json &json, DecodeNotes *notes)
{
    if (!json.is_object())
        return std::nullopt;
    auto path = jsonString(json, "filePath", notes);
    auto name = jsonString(json, "fileName", notes);
    auto kind = jsonString(json, "threatType", notes);
    auto severity = jsonString(json, "severity", notes);
    auto description = jsonString(json, "description", notes);
    const auto size = jsonInteger(json, "fileSize");
    const auto detected = jsonDateTime(json, "detectedAt");
    // The seven fields above are required; if one is missing or of the wrong type, the threat is
    // refused, and with it the scan that holds it.
    if (!path || !name || !kind || !severity || !description || !size || !detected)
        return std::nullopt;
    ThreatInfo threat;
    threat.filePath = std::move(*path);
    threat.fileName = std::move(*name);
    threat.threatType = std::move(*kind);
    // Assigning the text builds a ThreatSeverity, which works out the level again; the level
    // itself is not saved.
    threat.severity = std::move(*severity);
    threat.description = std::move(*description);
    threat.fileSize = *size;
    threat.detectedAt = *detected;
    // Null counts as no signature, but a value of another type refuses the whole threat, unlike
    // the keys further down.
    if (const auto it = json.find("signature"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            return std::nullopt;
        threat.signature = boundedText(it->get_ref<const std::string &>(), notes);
    }
    // The keys below only help act on the file; one that does not decode is
    // left out, and the threat stays.
    if (const auto it = json.find("scannedFile"); it != json.end() && it->is_object()) {
        // Device and inode use the full unsigned range, so jsonInteger, which stops at the signed
        // maximum, does not fit. A negative number is refused before the conversion could wrap it.
        const auto unsignedOf = [&it](const char *key) -> std::optional<quint64> {
            const auto field = it->find(key);
            if (field == it->end() || !field->is_number_integer()
                || (!field->is_number_unsigned() && field->get<std::int64_t>() < 0))
                return std::nullopt;
            return field->get<std::uint64_t>();
        };
        const auto device = unsignedOf("device");
        const auto inode = unsignedOf("inode");
        const auto fileSize = jsonInteger(*it, "size");
        const auto modified = jsonInteger(*it, "modifiedNs");
        QByteArray nativePath = threat.filePath.toUtf8();
        bool pathOk = true;
        if (const auto native = it->find("nativePath"); native != it->end()) {
            // A native path that is no string or is too long spoils the whole file identity
            // instead of falling back to filePath, which would name other bytes than those saved.
            pathOk = native->is_string() && native->get_ref<const std::string &>().size() <= 4 * std::size_t(kMaxRecordTextLength);
            if (pathOk)
                nativePath = QByteArray::fromBase64(QByteArray::fromStdString(native->get_ref<const std::string &>()));
        }
        // The identity is taken whole or not at all, so a threat never carries one with fields
        // left at zero.
        if (device && inode && fileSize && modified && pathOk && !nativePath.isEmpty())
            threat.scannedFile = ScannedFile{nativePath, {*device, *inode, *fileSize, *modified}};
    }
    if (const auto it = json.find("status"); it != json.end() && it->is_string()) {
        const auto statusKind = ThreatStatus::kindNamed(QString::fromStdString(it->get_ref<const std::string &>()));
        const auto at = jsonDateTime(json, "statusAt");
        if (statusKind && at)
            threat.status = ThreatStatus{*statusKind, *at};
    }
    return threat;
}

// These words are stored in the history file: if one changes, statuses saved under the old word no
// longer decode and are dropped on reading.
QString ThreatStatus::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Quarantined: return QStringLiteral("quarantined");
    case Kind::Deleted: return QStringLiteral("deleted");
    case Kind::Restored: return QStringLiteral("restored");
    }
    return {};
}

std::optional<ThreatStatus::Kind> ThreatStatus::kindNamed(QStringView name)
{
    // Goes through nameOf, so that writing and reading share one list of words. The comparison is
    // case-sensitive, and a new kind must be added to this loop as well.
    for (const Kind kind : {Kind::Quarantined, Kind::Deleted, Kind::Restored}) {
        if (name == nameOf(kind))
            return kind;
    }
    return std::nullopt;
}

// A null pointer in the variant reaches QML as null; an empty QVariant would arrive as undefined.
QVariant ThreatInfo::statusAtValue() const
{
    return status ? QVariant::fromValue(status->at) : QVariant::fromValue(nullptr);
}

QVariant ThreatInfo::signatureValue() const
{
    return signature ? QVariant(*signature) : QVariant::fromValue(nullptr);
}

Json ScanResult::toJson() const
{
    Json json = Json::object();
    json["type"] = utf8(type);
    json["dateTime"] = utf8(dateTime.toText());
    json["scannedFiles"] = std::int64_t(scannedFiles);
    json["threatsFound"] = std::int64_t(threatsFound);
    // Target and duration are written as null when unset, so both keys are present in each saved
    // scan; the counts below are left out when zero.
    json["targetPath"] = targetPath ? Json(utf8(*targetPath)) : Json(nullptr);
    json["durationMs"] = durationMs ? Json(std::int64_t(*durationMs)) : Json(nullptr);
    Json threats = Json::array();
    for (const ThreatInfo &threat : detectedThreats)
        threats.push_back(threat.toJson());
    json["detectedThreats"] = std::move(threats);
    const auto countIfAny = [&json](const char *key, qint64 count) {
        if (count != 0)
            json[key] = std::int64_t(count);
    };
    countIfAny("skippedFiles", skippedFiles);
    countIfAny("skippedFolders", skippedFolders);
    countIfAny("partlyScanned", partlyScanned);
    if (simulated)
        json["simulated"] = true;
    return json;
}

std::optional<ScanResult> ScanResult::fromJson(const Json &json, DecodeNotes *notes)
{
    if (!json.is_object())
        return std::nullopt;
    auto type = jsonString(json, "type", notes);
    const auto when = jsonDateTime(json, "dateTime");
    const auto scanned = jsonInteger(json, "scannedFiles");
    const auto found = jsonInteger(json, "threatsFound");
    // These four fields are required. The ones that follow may be missing or null and then keep
    // their defaults, but a value of the wrong type refuses the whole scan.
    if (!type || !when || !scanned || !found)
        return std::nullopt;

    ScanResult result;
    result.type = std::move(*type);
    result.dateTime = *when;
    result.scannedFiles = *scanned;
    result.threatsFound = *found;

    if (const auto it = json.find("targetPath"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            return std::nullopt;
        result.targetPath = boundedText(it->get_ref<const std::string &>(), notes);
    }
    if (const auto it = json.find("durationMs"); it != json.end() && !it->is_null()) {
        const auto duration = jsonInteger(*it);
        if (!duration)
            return std::nullopt;
        result.durationMs = *duration;
    }
    if (const auto it = json.find("detectedThreats"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            return std::nullopt;
        result.detectedThreats.reserve(qsizetype(it->size()));
        for (const Json &element : *it) {
            // A single threat that does not decode fails the scan, so the list is not shortened
            // silently, and positions in it stay those that were saved.
            auto threat = ThreatInfo::fromJson(element, notes);
            if (!threat)
                return std::nullopt;
            result.detectedThreats.append(std::move(*threat));
        }
    }
    // Each key is paired with the address of the field it fills, so one set of checks serves all
    // three counts.
    for (auto [key, count] : {std::pair{"skippedFiles", &result.skippedFiles},
                              std::pair{"skippedFolders", &result.skippedFolders},
                              std::pair{"partlyScanned", &result.partlyScanned}}) {
        if (const auto it = json.find(key); it != json.end() && !it->is_null()) {
            const auto value = jsonInteger(*it);
            if (!value)
                return std::nullopt;
            *count = *value;
        }
    }
    if (const auto it = json.find("simulated"); it != json.end() && !it->is_null()) {
        if (!it->is_boolean())
            return std::nullopt;
        result.simulated = it->get<bool>();
    }
    return result;
}

ThreatInfo ScanResult::threatAt(int index) const
{
    // An index outside the list, negative ones included, gives a default ThreatInfo.
    return index >= 0 && index < detectedThreats.size() ? detectedThreats.at(index) : ThreatInfo();
}

QVariant ScanResult::targetPathValue() const
{
    return targetPath ? QVariant(*targetPath) : QVariant::fromValue(nullptr);
}

QVariant ScanResult::durationMsValue() const
{
    return durationMs ? QVariant(*durationMs) : QVariant::fromValue(nullptr);
}

QVariantList ScanResult::detectedThreatsValue() const
{
    QVariantList list;
    list.reserve(detectedThreats.size());
    // Each threat is copied into its variant, so a view that changes an element does not change
    // this result.
    for (const ThreatInfo &threat : detectedThreats)
        list.append(QVariant::fromValue(threat));
    return list;
}

const std::array<ThreatKind, kThreatKindCount> &threatTable()
{
    return kThreatTable;
}

namespace {

// Whether "PUA" stands in the name as a part of its own (PUA.Win.Packer...,
// Win.PUA-Tool), never inside another word.
bool hasPuaPart(QStringView signature)
{
    qsizetype start = 0;
    // Runs one step past the last character so that the final part is closed by the same branch.
    // "Win.PUA-Tool" is tried as "Win", "PUA" and "Tool", and the second matches; "Puant" is one
    // part and does not.
    for (qsizetype i = 0; i <= signature.size(); ++i) {
        if (i == signature.size() || !signature[i].isLetterOrNumber()) {
            if (signature.sliced(start, i - start).compare(QLatin1String("PUA"), Qt::CaseInsensitive) == 0)
                return true;
            start = i + 1;
        }
    }
    return false;
}

} // namespace

// Picks the first row whose words occur in the name, so the order of the tests decides:
// "Win.Trojan.Ransom" is Ransomware, not Trojan. A name that matches nothing counts as Malware.
// The reference points into the constant table and stays valid.
const ThreatKind &threatKindForSignature(QStringView signature)
{
    // The names stand for positions in kThreatTable and must keep the order of its rows.
    enum Row : std::size_t { Malware, Trojan, Adware, Spyware, Suspicious, Ransomware };
    auto has = [signature](const char *word) { return signature.contains(QLatin1String(word), Qt::CaseInsensitive); };
    if (has("ransom"))
        return kThreatTable[Ransomware];
    if (has("trojan"))
        return kThreatTable[Trojan];
    if (has("spyware") || has("keylogger"))
        return kThreatTable[Spyware];
    if (has("adware") || hasPuaPart(signature))
        return kThreatTable[Adware];
    if (has("heuristic") || has("suspicious"))
        return kThreatTable[Suspicious];
    return kThreatTable[Malware];
}

QString lastPathSegment(const QString &path)
{
    // Accepts both separators and cuts at the later one. With neither, both searches give -1 and
    // the whole text is returned; a path that ends in a separator gives an empty string.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString formatScanDateTime(const ScanDateTime &when)
{
    const ScanDateTime local = when.toLocal();
    constexpr int kHalfDay = 12;
    // The 12-hour clock has no zero: hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM. The hour
    // is not padded, so five past one in the afternoon reads "1:05 PM".
    const int hour12 = local.hour() % kHalfDay == 0 ? kHalfDay : local.hour() % kHalfDay;
    return QStringLiteral("%1-%2-%3 %4:%5 %6")
        .arg(local.year())
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.day(), 2, 10, QLatin1Char('0'))
        .arg(hour12)
        .arg(local.minute(), 2, 10, QLatin1Char('0'))
        .arg(local.hour() >= kHalfDay ? QStringLiteral("PM") : QStringLiteral("AM"));
}

} // namespace ostrel::scanning
