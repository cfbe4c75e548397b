/*
 * Turns the text of Linux's /proc and /sys files into load, clock, memory, network and battery
 * figures, and picks a round top value for a chart. The parsers keep no state, and missing or
 * malformed input gives an absent, empty or unknown result. CpuLoadMeter and NetworkRateMeter do
 * keep state: they hold the previous counters, so they need successive readings of the same
 * machine to turn running totals into current values. Byte views returned by the line and field
 * helpers point into the caller's buffer, which must outlive them.
 */
#include "performance/device_readings.h"

#include <algorithm>

namespace ostrel::performance {

namespace {

constexpr double kBytesPerGibibyte = 1024.0 * 1024.0 * 1024.0;
constexpr double kBitsPerMegabit = 1e6;
// /proc/stat's columns after "cpu": user nice system idle iowait irq softirq
// steal; guest and guest_nice follow but are already counted in user and nice.
constexpr int kCpuColumnsCounted = CpuTimes::kColumns;
// The columns up to and including idle; without idle, busy time cannot be told from total time.
constexpr int kCpuColumnsNeeded = 4;
constexpr int kIdleColumn = 3;
constexpr int kIoWaitColumn = 4;
// /proc/net/dev: bytes received is the first column, bytes sent the ninth.
constexpr int kReceivedColumn = 0;
constexpr int kSentColumn = 8;
// ARPHRD_LOOPBACK, the loopback's link type in /sys/class/net/*/type.
constexpr qint64 kLoopbackLinkType = 772;

// Runs of blanks count as one separator and leading blanks add no empty field, so "cpu  10 2"
// gives "cpu", "10" and "2".
QList<QByteArrayView> fields(QByteArrayView line)
{
    QList<QByteArrayView> out;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.append(line.sliced(start, i - start));
    }
    return out;
}

// Goes through the signed parser, so "-1" is refused instead of turning into a huge unsigned
// count. Values above the signed 64-bit maximum are refused too.
std::optional<quint64> parseCount(QByteArrayView text)
{
    const auto value = parseInteger(text);
    if (!value || *value < 0)
        return std::nullopt;
    return quint64(*value);
}

std::optional<double> parseReal(QByteArrayView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value of a "key : value" line of /proc/cpuinfo whose key is `key`.
std::optional<QByteArrayView> cpuInfoValue(QByteArrayView line, QByteArrayView key)
{
    const qsizetype colon = line.indexOf(':');
    // The whole key must match once the padding is trimmed, so a "model" line does not answer for
    // "model name".
    if (colon < 0 || line.first(colon).trimmed() != key)
        return std::nullopt;
    return line.sliced(colon + 1).trimmed();
}

// Zero and negative values count as absent, because parseBattery() divides by the full, design and
// rate figures.
std::optional<double> positive(const std::optional<QByteArray> &text)
{
    if (!text)
        return std::nullopt;
    const auto value = parseInteger(*text);
    if (!value || *value <= 0)
        return std::nullopt;
    return double(*value);
}

} // namespace

// The whole trimmed text must be a number: "45\n" gives 45, while "45 %" and an empty text give
// nothing.
std::optional<qint64> parseInteger(QByteArrayView text)
{
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Text after the last newline is dropped, so "a\nb" yields only "a". A buffer cut off in the
// middle of a number would otherwise pass 12 for 1234.
QList<QByteArrayView> completeLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', start)) {
        lines.append(text.sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Reads the summary line only: the first field must be exactly "cpu", which leaves out "cpu0" and
// its siblings. For "cpu 100 0 50 800 50" the total is 1000 and busy is 150, since idle and iowait
// count as not busy. One bad column rejects the line, so the total always covers every column
// read.
std::optional<CpuTimes> parseCpuTimes(QByteArrayView procStat)
{
    for (const QByteArrayView line : completeLines(procStat)) {
        const QList<QByteArrayView> parts = fields(line);
        if (parts.isEmpty() || parts[0] != "cpu")
            continue;
        if (parts.size() < 1 + kCpuColumnsNeeded)
            return std::nullopt;
        CpuTimes times;
        // Older kernels write fewer columns and newer ones more; the limit also keeps the guest
        // columns from being counted twice.
        const int columns = std::min<int>(int(parts.size()) - 1, kCpuColumnsCounted);
        for (int column = 0; column < columns; ++column) {
            const auto value = parseCount(parts[column + 1]);
            if (!value)
                return std::nullopt;
            times.columns[size_t(column)] = *value;
            times.total += *value;
            if (column != kIdleColumn && column != kIoWaitColumn)
                times.busy += *value;
        }
        return times;
    }
    return std::nullopt;
}

// The first call has nothing to compare with and returns the average load since boot. Later calls
// use what each column gained since the last one: 30 busy ticks out of 120 give 25 %.
double CpuLoadMeter::update(const CpuTimes &now)
{
    if (!m_last) {
        m_lastLoad = now.total > 0 ? 100.0 * double(now.busy) / double(now.total) : 0.0;
    } else {
        quint64 busy = 0, total = 0;
        for (int column = 0; column < CpuTimes::kColumns; ++column) {
            const quint64 before = m_last->columns[size_t(column)];
            const quint64 after = now.columns[size_t(column)];
            // A column can go backwards, as iowait may, and the unsigned subtraction would then
            // wrap to an enormous value. Such a column counts as unmoved.
            const quint64 moved = after > before ? after - before : 0;
            total += moved;
            if (column != kIdleColumn && column != kIoWaitColumn)
                busy += moved;
        }
        // Two readings within the same tick show no movement; the previous load is then returned
        // again instead of dividing by zero.
        if (total > 0)
            m_lastLoad = std::clamp(100.0 * double(busy) / double(total), 0.0, 100.0);
    }
    m_last = now;
    return m_lastLoad;
}

// Adds up the ranges of a kernel CPU list: "0-3,6" gives 4 + 1 = 5. One malformed piece makes the
// whole result absent instead of giving a partial count.
std::optional<int> countCpuList(QByteArrayView list)
{
    const QByteArrayView trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    int count = 0;
    for (const QByteArrayView range : trimmed.toByteArray().split(',')) {
        const qsizetype dash = range.indexOf('-');
        const auto first = parseInteger(dash < 0 ? range : range.first(dash));
        const auto last = dash < 0 ? first : parseInteger(range.sliced(dash + 1));
        // The limit on a range's width keeps the conversion to int within bounds.
        if (!first || !last || *first < 0 || *last < *first || *last - *first > 1 << 16)
            return std::nullopt;
        count += int(*last - *first + 1);
    }
    return count;
}

int countCpuLines(QByteArrayView procStat)
{
    int count = 0;
    for (const QByteArrayView line : completeLines(procStat)) {
        // The digit after "cpu" tells a per-processor line from the summary line. The size is
        // tested first so that line[3] exists.
        if (line.size() > 3 && line.startsWith("cpu") && line[3] >= '0' && line[3] <= '9')
            ++count;
    }
    return count;
}

// The keys form the outer loop, so their order decides and not the order of the lines: a "model
// name" near the end beats a "Hardware" line at the top. Returns an empty string when no key has a
// value.
QString parseCpuModel(QByteArrayView cpuInfo)
{
    static const QByteArrayView keys[] = {"model name", "Processor", "cpu model", "Hardware", "uarch"};
    const QList<QByteArrayView> lines = completeLines(cpuInfo);
    for (const QByteArrayView key : keys) {
        for (const QByteArrayView line : lines) {
            const auto value = cpuInfoValue(line, key);
            if (value && !value->isEmpty())
                return QString::fromUtf8(*value).simplified();
        }
    }
    return {};
}

// Averages the processors that report a positive clock: 2400 and 3600 give 3000. The result is in
// MHz, unlike that of averageClockGigahertz().
std::optional<double> parseCpuInfoMegahertz(QByteArrayView cpuInfo)
{
    double sum = 0;
    int count = 0;
    for (const QByteArrayView line : completeLines(cpuInfo)) {
        const auto value = cpuInfoValue(line, "cpu MHz");
        if (!value)
            continue;
        const auto mhz = parseReal(*value);
        if (mhz && *mhz > 0) {
            sum += *mhz;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// Processors without a value are left out of both sum and count, so 2400000, nothing and 3600000
// kHz average to 3.0 GHz.
std::optional<double> averageClockGigahertz(const QList<std::optional<qint64>> &kilohertz)
{
    double sum = 0;
    int count = 0;
    for (const auto &value : kilohertz) {
        if (value && *value > 0) {
            sum += double(*value);
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count / 1e6;
}

// Used memory is the total minus what is available, so page cache that can be given back does not
// count as used. With 16777216 kB in total and 12582912 available, 4 GB are used. No usable total
// means no result at all.
std::optional<MemoryFigures> parseMemInfo(QByteArrayView memInfo)
{
    std::optional<quint64> total, available, free, buffers, cached, reclaimable;
    for (const QByteArrayView line : completeLines(memInfo)) {
        const QList<QByteArrayView> parts = fields(line);
        if (parts.size() < 2)
            continue;
        // Values are in kB (KiB) whether or not the unit follows.
        if (parts.size() > 2 && parts[2] != "kB")
            continue;
        const QByteArrayView key = parts[0];
        std::optional<quint64> *target = key == "MemTotal:"         ? &total
                                         : key == "MemAvailable:"   ? &available
                                         : key == "MemFree:"        ? &free
                                         : key == "Buffers:"        ? &buffers
                                         : key == "Cached:"         ? &cached
                                         : key == "SReclaimable:"   ? &reclaimable
                                                                    : nullptr;
        // A value that fails to parse leaves its entry absent, the same as a missing line.
        if (target)
            *target = parseCount(parts[1]);
    }
    if (!total || *total == 0)
        return std::nullopt;
    // Kernels without MemAvailable get an estimate from free memory, buffers and cache.
    // SReclaimable is optional and counts as zero when missing.
    if (!available) {
        if (!free || !buffers || !cached)
            return std::nullopt;
        available = *free + *buffers + *cached + reclaimable.value_or(0);
    }
    // The min() keeps the unsigned subtraction from wrapping when the available figure, above all
    // the estimate, exceeds the total; used is then 0.
    const quint64 used = *total - std::min(*available, *total);
    const auto gigabytes = [](quint64 kibibytes) { return double(kibibytes) * 1024.0 / kBytesPerGibibyte; };
    return MemoryFigures{gigabytes(used), gigabytes(*total), cached ? gigabytes(*cached) : kUnknown};
}

// Splits at the colon before splitting at blanks, because the first number may follow it directly,
// as in "eth0:1500". Header lines and lines with unreadable counters are skipped without giving up
// the others.
QList<InterfaceCounters> parseNetDev(QByteArrayView netDev)
{
    QList<InterfaceCounters> out;
    for (const QByteArrayView line : completeLines(netDev)) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArrayView name = line.first(colon).trimmed();
        const QList<QByteArrayView> columns = fields(line.sliced(colon + 1));
        // The column count is checked before columns[kSentColumn] is read below.
        if (name.isEmpty() || name.contains('|') || columns.size() <= kSentColumn)
            continue;
        const auto received = parseCount(columns[kReceivedColumn]);
        const auto sent = parseCount(columns[kSentColumn]);
        if (!received || !sent)
            continue;
        out.append({name.toByteArray(), *received, *sent});
    }
    return out;
}

// Decides which links add to the speed shown; the order of the tests matters. Loopback is ruled
// out first, and a link with no description is accepted before any fact about it is consulted.
// Bridges and tunnels are kept out by the last test, as their traffic also crosses a physical link
// and would count twice.
bool countsForRates(const InterfaceFacts &facts)
{
    if (facts.name == "lo" || (facts.linkType && parseInteger(*facts.linkType) == kLoopbackLinkType))
        return false;
    if (!facts.described)
        return true;
    if (facts.operState) {
        const QByteArrayView state = QByteArrayView(*facts.operState).trimmed();
        // Some drivers never report a state and stay at "unknown" while working, so that value is
        // accepted as well as "up".
        if (state != "up" && state != "unknown")
            return false;
    }
    if (facts.wireless)
        return true;
    return facts.hasDevice && !facts.virtualLink;
}

// Turns byte totals into Mbps. The first call averages since boot, if the uptime is known: 75 MB
// over 600 s is 1 Mbps. Later calls use the bytes gained since the previous one: 1.25 MB in 0.5 s
// is 20 Mbps. The result is absent only when a first call has no usable uptime.
std::optional<NetworkRates> NetworkRateMeter::update(const QList<InterfaceCounters> &counters, TimePoint now,
                                                     std::optional<double> uptimeSeconds)
{
    std::optional<NetworkRates> rates;
    if (!m_lastTime) {
        // Nothing to compare with yet: the average since boot.
        if (uptimeSeconds && *uptimeSeconds > 0) {
            double received = 0, sent = 0;
            for (const InterfaceCounters &link : counters) {
                received += double(link.received);
                sent += double(link.sent);
            }
            rates = NetworkRates{received * 8 / kBitsPerMegabit / *uptimeSeconds,
                                 sent * 8 / kBitsPerMegabit / *uptimeSeconds};
        }
    } else {
        const double seconds = std::chrono::duration<double>(now - *m_lastTime).count();
        // With no time elapsed there is nothing to divide by, so the last rates are repeated.
        if (seconds <= 0) {
            rates = m_lastRates;
        } else {
            double received = 0, sent = 0;
            for (const InterfaceCounters &link : counters) {
                const auto before = std::find_if(m_last.cbegin(), m_last.cend(),
                                                 [&](const InterfaceCounters &old) { return old.name == link.name; });
                // A link that has just appeared waits for the next call; its whole running total
                // would otherwise show as a burst.
                if (before == m_last.cend())
                    continue;
                // A counter that went backwards, for example after the interface was created anew,
                // adds nothing this time.
                if (link.received >= before->received)
                    received += double(link.received - before->received);
                if (link.sent >= before->sent)
                    sent += double(link.sent - before->sent);
            }
            rates = NetworkRates{received * 8 / kBitsPerMegabit / seconds, sent * 8 / kBitsPerMegabit / seconds};
        }
    }
    m_last = counters;
    m_lastTime = now;
    if (rates)
        m_lastRates = *rates;
    return rates;
}

// Takes the first field, the seconds since boot: "1200.50 4000.10\n" gives 1200.5. The closing
// newline is required, as completeLines() drops an unfinished line.
std::optional<double> parseUptime(QByteArrayView uptime)
{
    const QList<QByteArrayView> lines = completeLines(uptime);
    if (lines.isEmpty())
        return std::nullopt;
    const QList<QByteArrayView> parts = fields(lines.first());
    if (parts.isEmpty())
        return std::nullopt;
    const auto seconds = parseReal(parts.first());
    if (!seconds || *seconds <= 0)
        return std::nullopt;
    return seconds;
}

// Matches the kernel's spelling exactly, including the lower-case c in "Not charging"; other texts
// become Unknown.
BatteryState parseBatteryState(QByteArrayView status)
{
    const QByteArrayView text = status.trimmed();
    if (text == "Charging")
        return BatteryState::Charging;
    if (text == "Discharging")
        return BatteryState::Discharging;
    if (text == "Full")
        return BatteryState::Full;
    if (text == "Not charging")
        return BatteryState::NotCharging;
    return BatteryState::Unknown;
}

// Each figure is worked out on its own, so a missing file costs only those that need it. With 30
// Wh left, 40 full, 50 by design and a 10 W rate, the level is 75 % (unless the capacity file
// gives one), health is 80 %, and the time is 180 minutes discharging or 60 charging.
BatteryFigures parseBattery(const BatteryFiles &files)
{
    BatteryFigures figures;
    figures.state = files.status ? parseBatteryState(*files.status) : BatteryState::Unknown;

    // Energy (µWh, µW) or, on some batteries, charge (µAh, µA): both pairs
    // give the same shares and times.
    const bool energy = files.energyNow || files.energyFull;
    // One energy file is enough to take all four values from the energy set. Mixing the sets would
    // divide watt-hours by ampere-hours.
    const auto now = positive(energy ? files.energyNow : files.chargeNow);
    const auto full = positive(energy ? files.energyFull : files.chargeFull);
    const auto design = positive(energy ? files.energyFullDesign : files.chargeFullDesign);
    const auto rate = positive(energy ? files.powerNow : files.currentNow);

    const auto capacity = files.capacity ? parseInteger(*files.capacity) : std::nullopt;
    // The driver's own percentage takes precedence; the computed share steps in when it is missing
    // or outside 0 to 100.
    if (capacity && *capacity >= 0 && *capacity <= 100)
        figures.level = double(*capacity);
    else if (now && full)
        figures.level = std::clamp(*now / *full * 100.0, 0.0, 100.0);

    // Not capped, so a battery that holds more than its design capacity shows above 100 %.
    if (full && design)
        figures.health = *full / *design * 100.0;

    if (files.temperature) {
        const auto tenths = parseInteger(*files.temperature);
        // Anything beyond what a working battery can be is a broken sensor.
        if (tenths && *tenths > -400 && *tenths < 1000)
            figures.temperature = double(*tenths) / 10.0;
    }

    // An estimate needs a known direction, so the Full, NotCharging and Unknown states get none.
    if (rate && now) {
        if (figures.state == BatteryState::Discharging)
            figures.minutesRemaining = *now / *rate * 60.0;
        else if (figures.state == BatteryState::Charging && full && *full >= *now)
            figures.minutesRemaining = (*full - *now) / *rate * 60.0;
    }
    return figures;
}

// Rounds the largest finite value up to 1, 2 or 5 times a power of ten, so the axis ends on a
// round number: 130 gives 200 and 0.3 gives 0.5. `floor` is the least value the scale has to
// cover.
double chartScale(const QList<double> &values, double floor)
{
    double largest = floor;
    for (const double value : values) {
        if (std::isfinite(value))
            largest = std::max(largest, value);
    }
    // Written as a negation so that a NaN floor ends up here too. Zero must not reach log10(),
    // which would return minus infinity.
    if (!(largest > 0))
        return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(largest)));
    // The step of 10 is there for a logarithm that rounds down just below a power of ten: 1000
    // with a decade of 100 still finds 10 * 100.
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        // A hair of tolerance so 200 stays 200 despite the logarithm's rounding.
        if (step * decade >= largest * (1 - 1e-12))
            return step * decade;
    }
    return 10.0 * decade;
}

} // namespace ostrel::performance
