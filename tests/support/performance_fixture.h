#pragma once

// A root folder with small /proc and /sys files written by a test, for the
// device source to read instead of the machine's own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

#include "performance/performance_source.h"

namespace ostrel::testing {

class PerformanceFixture
{
public:
    PerformanceFixture() { QVERIFY2(m_dir.isValid(), "no temporary folder"); }

    QString root() const { return m_dir.path(); }

    // Writes `content` at `relative` (folders made as needed); true when written.
    bool write(const QString &relative, const QByteArray &content) const
    {
        const QString path = m_dir.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

    // Removes a file, link or folder; true when nothing is left there.
    bool remove(const QString &relative) const
    {
        const QString path = m_dir.filePath(relative);
        const QFileInfo info(path);
        if (info.isSymLink())
            return QFile::remove(path);
        if (info.isDir())
            return QDir(path).removeRecursively();
        return !info.exists() || QFile::remove(path);
    }

    // A link at `relative` to `target` (which need not exist), in place of
    // any link there.
    bool link(const QString &relative, const QString &target) const
    {
        const QString path = m_dir.filePath(relative);
        if (QFileInfo(path).isSymLink() && !QFile::remove(path))
            return false;
        return QDir().mkpath(QFileInfo(path).path()) && QFile::link(target, path);
    }

    // CPU times in ticks: user, nice, system, idle, iowait (irq and the rest 0);
    // two cores.
    bool writeCpuTimes(quint64 user, quint64 system, quint64 idle, quint64 iowait = 0) const
    {
        const QByteArray line = QByteArray::number(user) + " 0 " + QByteArray::number(system) + ' '
                                + QByteArray::number(idle) + ' ' + QByteArray::number(iowait) + " 0 0 0 0 0\n";
        return write(QStringLiteral("proc/stat"), "cpu  " + line + "cpu0 " + line + "cpu1 " + line
                                                        + "intr 12345 0 0\nctxt 999\nprocs_running 1\n");
    }

    // A machine of two online cores, a model name, a clock of 1996.25 MHz in
    // /proc/cpuinfo and none in /sys (as in a virtual machine), three
    // processes, 16 GiB of memory with 6 GiB available and 2 GiB cached, no
    // battery, and eth0 (up) and lo with their counters; booted 1000 s ago.
    bool writeTypicalMachine() const
    {
        const QByteArray cpu = "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7B13\ncpu MHz\t\t: 1996.250\n\n";
        return writeCpuTimes(300, 100, 600) && write(QStringLiteral("proc/cpuinfo"), cpu + cpu)
               && write(QStringLiteral("sys/devices/system/cpu/online"), "0-1\n")
               && QDir().mkpath(m_dir.filePath(QStringLiteral("sys/devices/system/cpu/cpu0")))
               && QDir().mkpath(m_dir.filePath(QStringLiteral("sys/devices/system/cpu/cpu1")))
               && QDir().mkpath(m_dir.filePath(QStringLiteral("proc/1")))
               && QDir().mkpath(m_dir.filePath(QStringLiteral("proc/42")))
               && QDir().mkpath(m_dir.filePath(QStringLiteral("proc/4242")))
               && QDir().mkpath(m_dir.filePath(QStringLiteral("proc/sys")))
               && write(QStringLiteral("proc/meminfo"),
                        "MemTotal:       16777216 kB\nMemFree:         1048576 kB\n"
                        "MemAvailable:    6291456 kB\nBuffers:          524288 kB\nCached:          2097152 kB\n")
               && QDir().mkpath(m_dir.filePath(QStringLiteral("sys/class/power_supply")))
               && writeNetDev({{"lo", 5000000, 5000000}, {"eth0", 1000000000, 250000000}})
               && writeInterface("lo", Interface::Loopback) && writeInterface("eth0", Interface::Ethernet)
               && write(QStringLiteral("proc/uptime"), "1000.00 1900.00\n");
    }

    // An interface as the kernel lays it out: sys/class/net/<name> is a link
    // into sys/devices, under a PCI device (with a `device` link back to it)
    // for a network card, and under sys/devices/virtual/net for the links the
    // kernel makes up; a wireless card has `wireless` and `phy80211` too.
    enum class Interface { Ethernet, Wireless, Loopback, Veth, Bridge, Tun };
    bool writeInterface(const QString &name, Interface kind, const QByteArray &operState = "up\n") const
    {
        const bool physical = kind == Interface::Ethernet || kind == Interface::Wireless;
        const QString pci = QStringLiteral("sys/devices/pci0000:00/0000:00:0%1.0").arg(++m_pciSlot);
        const QString folder = physical ? pci + QStringLiteral("/net/") + name
                                        : QStringLiteral("sys/devices/virtual/net/") + name;
        const QByteArray type = kind == Interface::Loopback ? "772\n" : kind == Interface::Tun ? "65534\n" : "1\n";
        const QByteArray state = kind == Interface::Loopback || kind == Interface::Tun ? "unknown\n" : operState;
        bool made = write(folder + QStringLiteral("/operstate"), state) && write(folder + QStringLiteral("/type"), type)
                    && link(QStringLiteral("sys/class/net/") + name, QStringLiteral("../../") + folder.mid(4));
        if (physical)
            made = made && write(pci + QStringLiteral("/vendor"), "0x8086\n")
                   && link(folder + QStringLiteral("/device"), QStringLiteral("../../../0000:00:0%1.0").arg(m_pciSlot));
        if (kind == Interface::Wireless)
            made = made && write(folder + QStringLiteral("/wireless/.keep"), "")
                   && write(pci + QStringLiteral("/ieee80211/phy0/index"), "0\n")
                   && link(folder + QStringLiteral("/phy80211"), QStringLiteral("../../ieee80211/phy0"));
        if (kind == Interface::Bridge)
            made = made && write(folder + QStringLiteral("/bridge/forward_delay"), "1500\n");
        if (kind == Interface::Tun)
            made = made && write(folder + QStringLiteral("/tun_flags"), "0x1001\n");
        return made;
    }

    struct Link
    {
        const char *name;
        quint64 received;
        quint64 sent;
    };
    bool writeNetDev(std::initializer_list<Link> links) const
    {
        QByteArray text = "Inter-|   Receive                                                |  Transmit\n"
                          " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n";
        for (const Link &link : links) {
            text += QByteArray(link.name).rightJustified(6) + ": " + QByteArray::number(link.received)
                    + "  100 0 0 0 0 0 0 " + QByteArray::number(link.sent) + " 80 0 0 0 0 0 0\n";
        }
        return write(QStringLiteral("proc/net/dev"), text);
    }

    // A battery folder BAT0 with the files given (name, content) and type Battery.
    bool writeBattery(const QString &name, std::initializer_list<std::pair<const char *, QByteArray>> files) const
    {
        const QString base = QStringLiteral("sys/class/power_supply/") + name + QLatin1Char('/');
        if (!write(base + QStringLiteral("type"), "Battery\n"))
            return false;
        for (const auto &[leaf, content] : files) {
            if (!write(base + QLatin1String(leaf), content))
                return false;
        }
        return true;
    }

private:
    QTemporaryDir m_dir;
    mutable int m_pciSlot = 0;
};

// A clock a test moves by hand.
struct ManualClock
{
    std::shared_ptr<std::chrono::steady_clock::time_point> now =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::hours(1));
    void advance(std::chrono::milliseconds by) const { *now += by; }
    performance::DeviceSource::Clock function() const
    {
        return [now = now] { return *now; };
    }
};

// 100 GB of which 40 GB are used.
inline std::optional<platform::FileSystemSpace> fixedSpace(const QString &)
{
    return platform::FileSystemSpace{100'000'000'000ULL, 55'000'000'000ULL, 60'000'000'000ULL};
}

} // namespace ostrel::testing
