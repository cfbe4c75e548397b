/*
 * Turns the text of /proc and /sys and the answers of a storage probe into performance readings. A
 * reader makes one pass per read(): CPU, memory, storage, battery and network in turn, then a
 * check for figures lost since an earlier pass. A figure that cannot be read stays empty in the
 * reading and does not stop the others. The meters, the remembered interface kinds and the
 * once-only flags belong to one reader and carry over between passes, while the storage probe is
 * shared by the readers of one source.
 */
#include "performance/performance_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

#include "performance/storage_probe.h"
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
// Interfaces whose kind is remembered at most (containers come and go).
constexpr qsizetype kInterfaceKindLimit = 256;

// The empty check is needed because all_of is true for an empty range: without it the bare name
// "cpu" would pass as a numbered CPU in scalingClock().
bool isNumber(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A default reading has each optional empty and the battery Unreadable, so nothing in it counts as
// a device figure. The storage callbacks keep the base class's empty bodies.
class NothingReader : public PerformanceReader
{
public:
    PerformanceReading read() override { return {}; }
};

// read() changes the meters, caches and flags without a lock, so calls on one reader must not
// overlap.
class DeviceReader : public PerformanceReader
{
public:
    DeviceReader(const DeviceSource::Settings &settings, std::shared_ptr<StorageProbe> storage)
        : m_settings(settings), m_storage(std::move(storage))
    {
        // The root is kept without its last slash because path() adds one: "/" becomes "" and
        // "proc/stat" then gives "/proc/stat", while "/tmp/r/" becomes "/tmp/r" and gives
        // "/tmp/r/proc/stat".
        m_root = QDir::cleanPath(settings.root);
        if (m_root.endsWith(QLatin1Char('/')))
            m_root.chop(1);
    }

    void onStorageArrived(QObject *context, std::function<void()> arrived) override
    {
        // The probe is shared, so `arrived` also runs for questions that another reader of the
        // same source asked. The connection ends when `context` is destroyed, and each call adds
        // one more.
        QObject::connect(m_storage.get(), &StorageProbe::answered, context, std::move(arrived));
    }

    // Only sets fields and clears none: pass a reading whose storage fields still hold their
    // defaults, or an earlier storageUnanswered stays true beside the new figures.
    void storageNow(PerformanceReading &reading) override { useStorage(m_storage->current(), reading); }

    PerformanceReading read() override
    {
        PerformanceReading reading;
        readCpu(reading);
        readMemory(reading);
        readStorage(reading);
        readBattery(reading);
        readNetwork(reading);
        // Has to come last, as it judges the finished reading.
        noticeFailures(reading);
        return reading;
    }

private:
    QString path(const char *relative) const { return m_root + QLatin1Char('/') + QLatin1String(relative); }

    // Takes a complete path and does not add the root. Any status other than Read becomes nothing,
    // so callers need not tell a missing file from a failed one.
    std::optional<QByteArray> file(const QString &at, qint64 limit = kValueFileLimit) const
    {
        platform::FileContent content = platform::readPseudoFile(at, limit);
        if (content.status != platform::FileContent::Status::Read)
            return std::nullopt;
        // A member of a local is not moved by a plain return, so the explicit move saves copying
        // the bytes.
        return std::move(content.bytes);
    }

    // A plain C string selects this overload and is taken relative to the root. A QString selects
    // the one above, so a relative QString would miss the root.
    std::optional<QByteArray> file(const char *relative, qint64 limit = kValueFileLimit) const
    {
        return file(path(relative), limit);
    }

    // A folder that cannot be opened and an empty one both give an empty list; `opened` is what
    // tells them apart.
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
            // The meter lives as long as the reader because load comes from the difference between
            // two passes; text that does not parse leaves the meter untouched.
            if (const auto times = parseCpuTimes(*stat))
                reading.cpuUsage = m_cpuMeter.update(*times);
        }
        if (const auto online = file("sys/devices/system/cpu/online"))
            reading.cpuCores = countCpuList(*online);
        // Falls back to counting the CPU lines of the stat text already read. A count of zero
        // leaves the figure empty, so a reading never shows 0 cores from here.
        if (!reading.cpuCores && stat) {
            if (const int lines = countCpuLines(*stat); lines > 0)
                reading.cpuCores = lines;
        }

        // The model never changes: /proc/cpuinfo is read again only when the
        // clock has to come from it.
        std::optional<QByteArray> cpuInfo;
        // While no model has been found, each pass tries again. Text read here is kept for the
        // clock fallback below, which then needs no second read.
        if (m_cpuModel.isEmpty()) {
            cpuInfo = file("proc/cpuinfo", kCpuInfoLimit);
            if (cpuInfo)
                m_cpuModel = parseCpuModel(*cpuInfo);
        }
        reading.cpuModel = m_cpuModel;

        reading.cpuClockGhz = scalingClock();
        // Used when no scaling clock came out of /sys. The value is in megahertz, so 2400 becomes
        // 2.4 GHz.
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
        // Each process has a folder in /proc named by its number: "1" and "4321" count, "sys" and
        // "net" do not.
        const auto count = std::count_if(processes.begin(), processes.end(), [](const QByteArray &name) { return isNumber(name); });
        // The reading process has an entry of its own, so a count of zero means that the listing
        // is unusable, not that nothing runs.
        if (opened && count > 0)
            reading.processCount = int(count);
    }

    std::optional<double> scalingClock() const
    {
        const QString cpus = path("sys/devices/system/cpu");
        QList<QByteArray> names = folderNames(cpus, true);
        // Keeps "cpu0" or "cpu12" and drops "cpufreq" and "cpuidle". The prefix test must come
        // first, since sliced(3) needs at least three characters.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QByteArray &name) { return !name.startsWith("cpu") || !isNumber(QByteArrayView(name).sliced(3)); }),
                    names.end());
        // Cut after the filter, so other folders do not use up the limit. The CPUs kept are the
        // first ones in listing order, not the lowest numbers.
        if (names.size() > kClockCpuLimit)
            names.resize(kClockCpuLimit);
        QList<std::optional<qint64>> kilohertz;
        for (const QByteArray &name : names) {
            const auto value = file(cpus + QLatin1Char('/') + QLatin1String(name) + QLatin1String("/cpufreq/scaling_cur_freq"));
            // A clock that is missing or does not parse goes in as nothing, not as 0, so the
            // averaging can tell it from a measured value.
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

    void readStorage(PerformanceReading &reading)
    {
        // poll() returns what was known before this call and may start a new question, so a fresh
        // figure shows up through storageNow() or a later pass.
        const StorageProbe::Answer answer = m_storage->poll();
        useStorage(answer, reading);
        // The flag is never reset: a reader reports a hang once, even if the file system recovers
        // and hangs again.
        if (answer.state != StorageProbe::Answer::State::NotAnswering || m_reportedHang)
            return;
        m_reportedHang = true;
        diagnose(QStringLiteral("performance: the file system of %1 has not answered within %2 ms; storage shows --")
                     .arg(m_settings.storagePath)
                     .arg(StorageProbe::kTimeLimit.count()));
    }

    static void useStorage(const StorageProbe::Answer &answer, PerformanceReading &reading)
    {
        switch (answer.state) {
        case StorageProbe::Answer::State::Waiting:
        case StorageProbe::Answer::State::NotAnswering:
            // Tells "not known yet" from "cannot be told": Failed leaves this false, and only then
            // may a simulated figure take the place of storage.
            reading.storageUnanswered = true;
            return;
        case StorageProbe::Answer::State::Failed:
            return; // the simulation stands in
        case StorageProbe::Answer::State::Space:
            break;
        }
        const platform::FileSystemSpace &space = answer.space;
        // A total of zero describes no usable size, so the figure stays empty as after a failure.
        if (space.total == 0)
            return;
        // Both numbers are unsigned, so a free count above the total would wrap to a huge value;
        // the min makes it 0 used. With 500e9 total and 200e9 free, 300e9 bytes are used, shown as
        // 300 of 500 GB.
        const quint64 used = space.total - std::min(space.free, space.total);
        reading.storage = StorageFigures{double(used) / kBytesPerGigabyte, double(space.total) / kBytesPerGigabyte};
    }

    void readBattery(PerformanceReading &reading) const
    {
        const QString supplies = path("sys/class/power_supply");
        bool opened = false;
        // Entries of /sys/class are symbolic links, so a filter for real folders could drop them;
        // hence foldersOnly is false.
        QList<QByteArray> names = folderNames(supplies, false, &opened);
        if (!opened)
            return; // Unreadable: the battery follows the simulation
        // The first match wins, so sorting makes the choice independent of listing order: with
        // BAT0 and BAT1 both present, BAT0 is taken each time.
        std::sort(names.begin(), names.end());
        // From here the folder is known to be readable, so finding no match means a machine
        // without a battery, which is different from Unreadable.
        reading.battery = PerformanceReading::Battery::None;
        for (const QByteArray &name : names) {
            const QString base = supplies + QLatin1Char('/') + QString::fromLocal8Bit(name) + QLatin1Char('/');
            const auto at = [&](const char *leaf) { return file(base + QLatin1String(leaf)); };
            // A dangling link or an entry without a type is no battery.
            const auto type = at("type");
            // Values in /sys end with a newline, so an untrimmed "Battery\n" would not match.
            if (!type || type->trimmed() != "Battery")
                continue;
            // A mouse's or a headset's battery is not the machine's.
            if (const auto scope = at("scope"); scope && scope->trimmed() == "Device")
                continue;
            // Only a value that parses as 0 rules the entry out. A missing or unparsable file
            // gives nothing, which is not equal to 0, and the battery counts as present.
            if (const auto present = at("present"); present && parseInteger(*present) == 0)
                continue;
            // Drivers report either energy with power or charge with current, so both sets are
            // collected; files that are absent stay empty for parseBattery().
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
        // Rates and totals use the same selection, so the two figures of the card describe the
        // same interfaces.
        for (const InterfaceCounters &link : links) {
            if (!countsForRates(interfaceFacts(link.name)))
                continue;
            counted.append(link);
            totals.receivedBytes += double(link.received);
            totals.sentBytes += double(link.sent);
        }
        std::optional<double> uptime;
        // Uptime is read only on the first pass that gets this far. The flag is set even when that
        // read fails, so later passes hand the meter no uptime.
        if (!m_networkStarted) {
            if (const auto text = file("proc/uptime"))
                uptime = parseUptime(*text);
            m_networkStarted = true;
        }
        reading.network = m_networkMeter.update(counted, m_settings.clock(), uptime);
        // Set even when no interface was counted; the totals are then 0, not empty.
        reading.networkTotals = totals;
    }

    // What /sys/class/net says of one interface. Whether it is physical,
    // virtual or wireless never changes while it exists, so that is looked up
    // once per name; its state is read each time.
    InterfaceFacts interfaceFacts(const QByteArray &name)
    {
        const QString base = path("sys/class/net/") + QString::fromLocal8Bit(name);
        InterfaceFacts facts;
        facts.name = name;
        facts.described = QFileInfo::exists(base);
        if (!facts.described) {
            // Forgets an interface that has gone, so that another one which later takes the same
            // name is looked up anew.
            m_interfaceKinds.remove(name);
            return facts;
        }
        facts.operState = file(base + QLatin1String("/operstate"));
        facts.linkType = file(base + QLatin1String("/type"));
        auto kind = m_interfaceKinds.constFind(name);
        if (kind == m_interfaceKinds.cend()) {
            // At the limit the whole cache is dropped; kinds are looked up again as their names
            // come by. clear() invalidates `kind`, which is why insert() below assigns it afresh.
            if (m_interfaceKinds.size() >= kInterfaceKindLimit)
                m_interfaceKinds.clear();
            InterfaceKind found;
            // /sys/class/net holds links into the device tree. Resolved, "lo" lies under
            // /sys/devices/virtual/net/ and so matches the prefix, while a network card's path
            // does not.
            const QString device = QFileInfo(base).canonicalFilePath();
            found.virtualLink = !device.isEmpty() && device.startsWith(virtualNetFolder());
            found.hasDevice = QFileInfo::exists(base + QLatin1String("/device"));
            found.wireless = QFileInfo::exists(base + QLatin1String("/wireless"))
                             || QFileInfo::exists(base + QLatin1String("/phy80211"));
            kind = m_interfaceKinds.insert(name, found);
        }
        facts.virtualLink = kind->virtualLink;
        facts.hasDevice = kind->hasDevice;
        facts.wireless = kind->wireless;
        return facts;
    }

    // Where the kernel keeps the links it makes up, as a canonical path with
    // a trailing separator.
    const QString &virtualNetFolder()
    {
        if (m_virtualNetFolder.isEmpty()) {
            // The root is resolved too, because it is compared with a canonical path: a root
            // reached through a link would otherwise never match. For "/" the prefix must be
            // empty, or the result would begin with two slashes.
            const QString canonicalRoot = QFileInfo(m_root.isEmpty() ? QStringLiteral("/") : m_root).canonicalFilePath();
            m_virtualNetFolder = (canonicalRoot == QLatin1String("/") ? QString() : canonicalRoot)
                                 + QStringLiteral("/sys/devices/virtual/net/");
        }
        return m_virtualNetFolder;
    }

    // One line, once, when a figure that was read before cannot be read any
    // more (the root went away, a file changed shape): the screen then shows
    // the simulation's figure in its place.
    void noticeFailures(const PerformanceReading &reading)
    {
        // The position of a row is its index in m_everRead, so a new row needs a larger array
        // there. Unanswered storage counts as read because readStorage() reports it, and so does
        // Battery::None, which is a valid finding.
        const struct
        {
            const char *name;
            bool read;
        } figures[] = {
            {"CPU load", reading.cpuUsage.has_value()},
            {"memory", reading.memory.has_value()},
            {"storage", reading.storage.has_value() || reading.storageUnanswered},
            {"battery", reading.battery != PerformanceReading::Battery::Unreadable},
            {"network", reading.network.has_value()},
        };
        QStringList lost;
        for (size_t i = 0; i < std::size(figures); ++i) {
            // A figure counts as lost only after it was read once: memory read in pass 1 and
            // missing in pass 2 is reported, while memory that was never readable is not.
            if (figures[i].read)
                m_everRead[i] = true;
            else if (m_everRead[i])
                lost.append(QLatin1String(figures[i].name));
        }
        // After the first report the reader stays quiet, even if a different figure is lost later.
        if (lost.isEmpty() || m_reportedLoss)
            return;
        m_reportedLoss = true;
        diagnose(QStringLiteral("performance: could not read %1 under %2 any more; simulated figures stand in")
                     .arg(lost.join(QStringLiteral(", ")), m_settings.root));
    }

    void diagnose(const QString &line) const
    {
        if (m_settings.diagnostics)
            m_settings.diagnostics(line);
        else
            QTextStream(stdout) << line << Qt::endl;
    }

    DeviceSource::Settings m_settings;
    // Shared ownership lets a reader go on working after the source that opened it is gone.
    std::shared_ptr<StorageProbe> m_storage;
    bool m_reportedHang = false;
    QString m_root;
    QString m_cpuModel;
    CpuLoadMeter m_cpuMeter;
    NetworkRateMeter m_networkMeter;
    // The part of InterfaceFacts that is remembered per name; operState and linkType are left out
    // because they are read on each pass.
    struct InterfaceKind
    {
        bool virtualLink = false;
        bool hasDevice = false;
        bool wireless = false;
    };
    QHash<QByteArray, InterfaceKind> m_interfaceKinds;
    QString m_virtualNetFolder;
    bool m_networkStarted = false;
    bool m_everRead[5] = {};
    bool m_reportedLoss = false;
};

} // namespace

std::unique_ptr<PerformanceReader> SimulatedSource::openReader()
{
    return std::make_unique<NothingReader>();
}

// The defaults must be filled in before the probe is created, since it is handed the path, query
// and clock. settings() therefore returns the values in use, not the empty ones passed in.
DeviceSource::DeviceSource(Settings settings) : m_settings(std::move(settings))
{
    if (m_settings.storagePath.isEmpty())
        m_settings.storagePath = QDir::homePath();
    if (!m_settings.clock)
        m_settings.clock = [] { return std::chrono::steady_clock::now(); };
    if (!m_settings.space)
        m_settings.space = platform::fileSystemSpace;
    m_storage = StorageProbe::create(m_settings.storagePath, m_settings.space, m_settings.clock);
}

DeviceSource::~DeviceSource() = default;

std::unique_ptr<PerformanceReader> DeviceSource::openReader()
{
    return std::make_unique<DeviceReader>(m_settings, m_storage);
}

// Tries the file and parser that readCpu() uses, with the root cleaned the same way, so the answer
// holds for the path a reader will open.
bool DeviceSource::isReadable(QString *why) const
{
    QString root = QDir::cleanPath(m_settings.root);
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const QString stat = root + QStringLiteral("/proc/stat");
    const platform::FileContent content = platform::readPseudoFile(stat, kProcFileLimit);
    if (content.status == platform::FileContent::Status::Read && parseCpuTimes(content.bytes))
        return true;
    // A Read status can still end up here when the text does not parse; that is the last of the
    // three reasons.
    if (why) {
        *why = content.status == platform::FileContent::Status::Missing ? QStringLiteral("%1 does not exist").arg(stat)
               : content.status == platform::FileContent::Status::Failed
                   ? QStringLiteral("%1: %2").arg(stat, content.error)
                   : QStringLiteral("%1 holds no CPU times").arg(stat);
    }
    return false;
}

} // namespace ostrel::performance
