#pragma once

// The rules that turn the kernel's text files (/proc, /sys) into the figures
// of the performance screen. Pure functions and small value types: the device
// source (device_source.h) reads the files and hands their bytes here.
//
// Every parser is strict about what it takes: a file cut in the middle of a
// line loses that line (only lines that end with a newline count in the
// multi-line files), a field that is not a number makes its line unreadable,
// and nothing read is trusted to lie within a range it does not check.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace ostrel::performance {

// A figure that is not known: NaN, shown as "--".
inline constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
inline bool isKnown(double value)
{
    return !std::isnan(value);
}

// A whole number in `text` (blanks around it allowed), nothing for anything else.
std::optional<qint64> parseInteger(QByteArrayView text);

// The complete lines of a multi-line file: a last line without its newline
// (a file cut short) is left out.
QList<QByteArrayView> completeLines(QByteArrayView text);

// CPU time of all cores together since boot, in the kernel's ticks: the first
// ("cpu ") line of /proc/stat. busy is everything but idle and I/O wait;
// columns holds each counted column (user nice system idle iowait irq softirq
// steal; those the kernel does not give are 0).
struct CpuTimes
{
    static constexpr int kColumns = 8;
    quint64 busy = 0;
    quint64 total = 0;
    std::array<quint64, kColumns> columns{};
};
std::optional<CpuTimes> parseCpuTimes(QByteArrayView procStat);

// The load between two readings of /proc/stat, in percent. The first reading
// has nothing to compare with and gives the load since boot. Each column
// counts by how far it moved; one that stepped backwards (the kernel's I/O
// wait may, on an idle CPU) moved by nothing, so the load stays that of the
// interval instead of falling back to the average since boot. A reading in
// which nothing moved gives the last load again.
class CpuLoadMeter
{
public:
    double update(const CpuTimes &now);

private:
    std::optional<CpuTimes> m_last;
    double m_lastLoad = 0;
};

// The number of CPUs in a kernel CPU list such as "0-3,6\n" (the online file
// of /sys/devices/system/cpu); nothing for an empty or malformed list.
std::optional<int> countCpuList(QByteArrayView list);
// The number of per-CPU lines ("cpu0", "cpu1", ...) of /proc/stat.
int countCpuLines(QByteArrayView procStat);

// The processor's name in /proc/cpuinfo: "model name" (x86), else
// "Processor", "cpu model", "Hardware" or "uarch"; empty when none is there.
QString parseCpuModel(QByteArrayView cpuInfo);
// The average of the "cpu MHz" lines of /proc/cpuinfo that are above 0.
std::optional<double> parseCpuInfoMegahertz(QByteArrayView cpuInfo);
// The average in GHz of the scaling_cur_freq values given (kHz); values of 0
// or less, and unreadable ones, do not count. Nothing when none counts.
std::optional<double> averageClockGigahertz(const QList<std::optional<qint64>> &kilohertz);

// Memory in use (MemTotal − MemAvailable) and installed, in GB of 2^30 bytes,
// from /proc/meminfo. A kernel without MemAvailable (before 3.14) gives its
// estimate from MemFree, Buffers, Cached and SReclaimable. Cached is the page
// cache ("Cached"), unknown when the file does not give it.
struct MemoryFigures
{
    double usedGb = 0;
    double totalGb = 0;
    double cachedGb = kUnknown;
};
std::optional<MemoryFigures> parseMemInfo(QByteArrayView memInfo);

// Bytes received and sent by one interface since it came up (/proc/net/dev).
struct InterfaceCounters
{
    QByteArray name;
    quint64 received = 0;
    quint64 sent = 0;
};
// Every interface line of /proc/net/dev that holds the receive and transmit
// byte columns; lines without them are left out.
QList<InterfaceCounters> parseNetDev(QByteArrayView netDev);

// What /sys/class/net/<name>/ tells of one interface.
struct InterfaceFacts
{
    QByteArray name;
    bool described = false;                // its folder there exists
    std::optional<QByteArray> operState;   // "up\n", "unknown\n", ...; nothing when unreadable
    std::optional<QByteArray> linkType;    // ARPHRD number ("1\n", "772\n", ...)
    bool virtualLink = false;              // it lives under /sys/devices/virtual/net
    bool hasDevice = false;                // a `device` link to the hardware under it
    bool wireless = false;                 // a `wireless` folder or a `phy80211` link
};

// Whether an interface counts for the rates: a physical (wired or wireless)
// link that is up. Wireless interfaces count; links the kernel makes up
// (veth, bridges, tun and tap, VLANs, bonds, WireGuard: everything under
// /sys/devices/virtual/net) do not, since the traffic they carry also crosses
// a physical interface and would count twice or three times; neither does a
// link without a device. The loopback never counts (by name or by its link
// type, 772). Up is operstate "up" or "unknown" (some drivers never report
// more); an unreadable operstate counts as up. Without /sys to tell (no
// folder), every interface but the loopback counts.
bool countsForRates(const InterfaceFacts &facts);

// Receive and transmit rates in Mbps between two readings of the counters of
// the interfaces that count. Only interfaces present in both readings add to
// the rate; one whose counter went backwards (it was reset or wrapped) adds
// nothing for that interval, so a rate is never negative. The first reading
// gives the average since boot when the uptime is known.
struct NetworkRates
{
    double receivedMbps = 0;
    double sentMbps = 0;
};
class NetworkRateMeter
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    std::optional<NetworkRates> update(const QList<InterfaceCounters> &counters, TimePoint now,
                                       std::optional<double> uptimeSeconds);

private:
    QList<InterfaceCounters> m_last;
    std::optional<TimePoint> m_lastTime;
    NetworkRates m_lastRates;
};

// The first field of /proc/uptime, seconds since boot.
std::optional<double> parseUptime(QByteArrayView uptime);

// What the battery's files say. Each field is the file's content, or nothing
// when the file is missing or unreadable.
struct BatteryFiles
{
    std::optional<QByteArray> capacity, status;
    std::optional<QByteArray> energyNow, energyFull, energyFullDesign, powerNow;
    std::optional<QByteArray> chargeNow, chargeFull, chargeFullDesign, currentNow;
    std::optional<QByteArray> temperature; // tenths of a degree Celsius
};

enum class BatteryState { Charging, Discharging, Full, NotCharging, Unknown };

// A battery's figures; kUnknown where the files do not tell.
struct BatteryFigures
{
    double level = kUnknown;        // percent, 0 to 100
    BatteryState state = BatteryState::Unknown;
    double health = kUnknown;       // percent of the design capacity
    double temperature = kUnknown;  // degrees Celsius
    double minutesRemaining = kUnknown; // to empty, or to full while charging
};
// A capacity outside 0 ... 100 (a broken gauge) is not a level; the level then
// comes from the energy or charge pair when they are there.
BatteryFigures parseBattery(const BatteryFiles &files);

// The battery's status file ("Charging\n", "Full\n", ...).
BatteryState parseBatteryState(QByteArrayView status);

// The top of the network chart: the smallest of 1, 2 or 5 times a power of
// ten that is at least the largest value shown, and never below `floor`, so
// a 10 Gbit/s link and an idle one both fill the chart without clipping.
double chartScale(const QList<double> &values, double floor);

} // namespace ostrel::performance
