#include "performance/performance_source.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

#include "platform/file_reading.h"

namespace ostrel::performance {

namespace {

// Read limits: far above what these files hold on a large machine, and low
// enough that nothing under the root can make a sample hold much memory.
constexpr qint64 kProcFileLimit = 1 << 20;   // /proc/stat, meminfo, net/dev
constexpr qint64 kCpuInfoLimit = 4 << 20;    // about 4 KB per CPU
constexpr qint64 kValueFileLimit = 4096;     // one value of /sys
// The clock is averaged over this many CPUs at most, so a sample on a machine
// with hundreds of cores still reads a bounded number of files.
constexpr int kClockCpuLimit = 64;
constexpr double kBytesPerGigabyte = 1e9;

bool isNumber(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class NothingReader : public PerformanceReader
{
public:
    PerformanceReading read() override { return {}; }
};

class DeviceReader : public PerformanceReader
{
public:
    explicit DeviceReader(const DeviceSource::Settings &settings) : m_settings(settings)
    {
        m_root = QDir::cleanPath(settings.root);
        if (m_root.endsWith(QLatin1Char('/')))
            m_root.chop(1);
        if (m_settings.storagePath.isEmpty())
            m_settings.storagePath = QDir::homePath();
        if (!m_settings.clock)
            m_settings.clock = [] { return std::chrono::steady_clock::now(); };
        if (!m_settings.space)
            m_settings.space = platform::fileSystemSpace;
    }

    PerformanceReading read() override
    {
        PerformanceReading reading;
        readCpu(reading);
        readMemory(reading);
        readStorage(reading);
        readBattery(reading);
        readNetwork(reading);
        noticeFailures(reading);
        return reading;
    }

private:
    QString path(const char *relative) const { return m_root + QLatin1Char('/') + QLatin1String(relative); }

    std::optional<QByteArray> file(const QString &at, qint64 limit = kValueFileLimit) const
    {
        platform::FileContent content = platform::readPseudoFile(at, limit);
        if (content.status != platform::FileContent::Status::Read)
            return std::nullopt;
        return std::move(content.bytes);
    }

    std::optional<QByteArray> file(const char *relative, qint64 limit = kValueFileLimit) const
    {
        return file(path(relative), limit);
    }

    QList<QByteArray> folderNames(const QString &at, bool foldersOnly, bool *opened = nullptr) const
    {
        const platform::OpenFolder folder(QFile::encodeName(at), platform::OpenFolder::LinkAtPath::Follow);
        if (opened)
            *opened = folder.isOpen();
        QList<QByteArray> names;
        if (!folder.isOpen())
            return names;
        for (const platform::FolderEntry &entry : folder.entries().entries) {
            if (!foldersOnly || entry.kind == platform::FolderEntry::Kind::Folder)
                names.append(entry.name);
        }
        return names;
    }

    void readCpu(PerformanceReading &reading)
    {
        const auto stat = file("proc/stat", kProcFileLimit);
        if (stat) {
            if (const auto times = parseCpuTimes(*stat))
                reading.cpuUsage = m_cpuMeter.update(*times);
        }
        if (const auto online = file("sys/devices/system/cpu/online"))
            reading.cpuCores = countCpuList(*online);
        if (!reading.cpuCores && stat) {
            if (const int lines = countCpuLines(*stat); lines > 0)
                reading.cpuCores = lines;
        }

        // The model never changes: /proc/cpuinfo is read again only when the
        // clock has to come from it.
        std::optional<QByteArray> cpuInfo;
        if (m_cpuModel.isEmpty()) {
            cpuInfo = file("proc/cpuinfo", kCpuInfoLimit);
            if (cpuInfo)
                m_cpuModel = parseCpuModel(*cpuInfo);
        }
        reading.cpuModel = m_cpuModel;

        reading.cpuClockGhz = scalingClock();
        if (!reading.cpuClockGhz) {
            if (!cpuInfo)
                cpuInfo = file("proc/cpuinfo", kCpuInfoLimit);
            if (cpuInfo) {
                if (const auto mhz = parseCpuInfoMegahertz(*cpuInfo))
                    reading.cpuClockGhz = *mhz / 1000.0;
            }
        }

        bool opened = false;
        const QList<QByteArray> processes = folderNames(path("proc"), true, &opened);
        const auto count = std::count_if(processes.begin(), processes.end(), [](const QByteArray &name) { return isNumber(name); });
        if (opened && count > 0)
            reading.processCount = int(count);
    }

    std::optional<double> scalingClock() const
    {
        const QString cpus = path("sys/devices/system/cpu");
        QList<QByteArray> names = folderNames(cpus, true);
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QByteArray &name) { return !name.startsWith("cpu") || !isNumber(QByteArrayView(name).sliced(3)); }),
                    names.end());
        if (names.size() > kClockCpuLimit)
            names.resize(kClockCpuLimit);
        QList<std::optional<qint64>> kilohertz;
        for (const QByteArray &name : names) {
            const auto value = file(cpus + QLatin1Char('/') + QLatin1String(name) + QLatin1String("/cpufreq/scaling_cur_freq"));
            kilohertz.append(value ? parseInteger(*value) : std::nullopt);
        }
        return averageClockGigahertz(kilohertz);
    }

    void readMemory(PerformanceReading &reading) const
    {
        const auto memInfo = file("proc/meminfo", kProcFileLimit);
        if (!memInfo)
            return;
        reading.memory = parseMemInfo(*memInfo);
    }

    void readStorage(PerformanceReading &reading) const
    {
        const auto space = m_settings.space(m_settings.storagePath);
        if (!space || space->total == 0)
            return;
        const quint64 used = space->total - std::min(space->free, space->total);
        reading.storage = StorageFigures{double(used) / kBytesPerGigabyte, double(space->total) / kBytesPerGigabyte};
    }

    void readBattery(PerformanceReading &reading) const
    {
        const QString supplies = path("sys/class/power_supply");
        bool opened = false;
        QList<QByteArray> names = folderNames(supplies, false, &opened);
        if (!opened)
            return; // Unreadable: the battery follows the simulation
        std::sort(names.begin(), names.end());
        reading.battery = PerformanceReading::Battery::None;
        for (const QByteArray &name : names) {
            const QString base = supplies + QLatin1Char('/') + QString::fromLocal8Bit(name) + QLatin1Char('/');
            const auto at = [&](const char *leaf) { return file(base + QLatin1String(leaf)); };
            // A dangling link or an entry without a type is no battery.
            const auto type = at("type");
            if (!type || type->trimmed() != "Battery")
                continue;
            // A mouse's or a headset's battery is not the machine's.
            if (const auto scope = at("scope"); scope && scope->trimmed() == "Device")
                continue;
            if (const auto present = at("present"); present && parseInteger(*present) == 0)
                continue;
            BatteryFiles files;
            files.capacity = at("capacity");
            files.status = at("status");
            files.energyNow = at("energy_now");
            files.energyFull = at("energy_full");
            files.energyFullDesign = at("energy_full_design");
            files.powerNow = at("power_now");
            files.chargeNow = at("charge_now");
            files.chargeFull = at("charge_full");
            files.chargeFullDesign = at("charge_full_design");
            files.currentNow = at("current_now");
            files.temperature = at("temp");
            reading.battery = PerformanceReading::Battery::Present;
            reading.batteryFigures = parseBattery(files);
            return;
        }
    }

    void readNetwork(PerformanceReading &reading)
    {
        const auto netDev = file("proc/net/dev", kProcFileLimit);
        if (!netDev)
            return;
        const QList<InterfaceCounters> links = parseNetDev(*netDev);
        // Every machine has its loopback at least: no line at all is a broken file.
        if (links.isEmpty())
            return;
        QList<InterfaceCounters> counted;
        NetworkTotals totals;
        for (const InterfaceCounters &link : links) {
            const QString base = path("sys/class/net/") + QString::fromLocal8Bit(link.name) + QLatin1Char('/');
            const auto state = file(base + QLatin1String("operstate"));
            const auto type = file(base + QLatin1String("type"));
            // Without /sys to tell, every interface but the loopback counts.
            if (!countsForRates(link.name, state.value_or("up"), type.value_or(QByteArray())))
                continue;
            counted.append(link);
            totals.receivedBytes += double(link.received);
            totals.sentBytes += double(link.sent);
        }
        std::optional<double> uptime;
        if (!m_networkStarted) {
            if (const auto text = file("proc/uptime"))
                uptime = parseUptime(*text);
            m_networkStarted = true;
        }
        reading.network = m_networkMeter.update(counted, m_settings.clock(), uptime);
        reading.networkTotals = totals;
    }

    // One line, once, when a figure that was read before cannot be read any
    // more (the root went away, a file changed shape): the screen then shows
    // the simulation's figure in its place.
    void noticeFailures(const PerformanceReading &reading)
    {
        const struct
        {
            const char *name;
            bool read;
        } figures[] = {
            {"CPU load", reading.cpuUsage.has_value()},
            {"memory", reading.memory.has_value()},
            {"storage", reading.storage.has_value()},
            {"battery", reading.battery != PerformanceReading::Battery::Unreadable},
            {"network", reading.network.has_value()},
        };
        QStringList lost;
        for (size_t i = 0; i < std::size(figures); ++i) {
            if (figures[i].read)
                m_everRead[i] = true;
            else if (m_everRead[i])
                lost.append(QLatin1String(figures[i].name));
        }
        if (lost.isEmpty() || m_reportedLoss)
            return;
        m_reportedLoss = true;
        const QString line = QStringLiteral("performance: could not read %1 under %2 any more; simulated figures stand in")
                                 .arg(lost.join(QStringLiteral(", ")), m_settings.root);
        if (m_settings.diagnostics)
            m_settings.diagnostics(line);
        else
            QTextStream(stdout) << line << Qt::endl;
    }

    DeviceSource::Settings m_settings;
    QString m_root;
    QString m_cpuModel;
    CpuLoadMeter m_cpuMeter;
    NetworkRateMeter m_networkMeter;
    bool m_networkStarted = false;
    bool m_everRead[5] = {};
    bool m_reportedLoss = false;
};

} // namespace

std::unique_ptr<PerformanceReader> SimulatedSource::openReader()
{
    return std::make_unique<NothingReader>();
}

DeviceSource::DeviceSource(Settings settings) : m_settings(std::move(settings)) {}

std::unique_ptr<PerformanceReader> DeviceSource::openReader()
{
    return std::make_unique<DeviceReader>(m_settings);
}

bool DeviceSource::isReadable(QString *why) const
{
    QString root = QDir::cleanPath(m_settings.root);
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const QString stat = root + QStringLiteral("/proc/stat");
    const platform::FileContent content = platform::readPseudoFile(stat, kProcFileLimit);
    if (content.status == platform::FileContent::Status::Read && parseCpuTimes(content.bytes))
        return true;
    if (why) {
        *why = content.status == platform::FileContent::Status::Missing ? QStringLiteral("%1 does not exist").arg(stat)
               : content.status == platform::FileContent::Status::Failed
                   ? QStringLiteral("%1: %2").arg(stat, content.error)
                   : QStringLiteral("%1 holds no CPU times").arg(stat);
    }
    return false;
}

} // namespace ostrel::performance
