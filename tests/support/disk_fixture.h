#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Machines for the disk-encryption reader: a mount table
// (proc/self/mountinfo) and the block devices of /sys (sys/devices/... with
// the links sys/dev/block/MAJ:MIN, sys/class/block/NAME and sys/block/NAME),
// written under a root folder as the kernel shows them.
namespace ostrel::testing {

struct FixtureDevice
{
    QString name; // "sda2", "dm-0", "loop0"
    int major = 0;
    int minor = 0;
    QString dmUuid; // a device-mapper device's "dm/uuid" ("CRYPT-LUKS2-...", "LVM-..."); empty for none
    QString dmName; // its "dm/name" (/dev/mapper/NAME)
    QStringList slaves;
    QString loopBackingFile; // a loop device's file
};

struct FixtureMount
{
    QString device; // "MAJ:MIN"
    QString mountPoint; // as the table writes it ("\040" for a space)
    QString fileSystem;
    QString source;
};

struct DiskMachine
{
    bool hasMountTable = true;
    QList<FixtureMount> mounts;
    QList<FixtureDevice> devices;
};

// The named machines, each with the home folder at /home/u:
// "plain" (a partition), "luksHome" (LVM on LUKS under /home), "luksElsewhere"
// (LUKS at /srv only), "loop" (/home in an image file on the plain root),
// "loopOnLuks" (the same on an encrypted root), "unreadable" (nothing to
// read), "btrfsLuks" (btrfs reporting no device, on /dev/mapper/root),
// "verity" (a verity mapping), "mixedLvm" (a volume over a LUKS device and a
// plain one), "tmpfs", "ecryptfs", "missingDevice" (a device /sys lacks).
DiskMachine diskMachine(const QString &name);

// Writes the machine under `root` (which must be empty or missing); false
// when a file or link could not be made.
bool writeDiskMachine(const QString &root, const DiskMachine &machine);

} // namespace ostrel::testing
