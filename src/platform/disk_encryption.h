#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

#include "platform/mount_table.h"

namespace ostrel::platform {

// Whether a folder's data is encrypted at rest, read from the kernel's own
// description of the machine: the mount table (/proc/self/mountinfo) names
// the device that holds the folder's file system, and /sys tells what that
// device is. A device-mapper device made by cryptsetup has a "CRYPT-<type>-"
// UUID (LUKS1, LUKS2, PLAIN, BITLK, TCRYPT...); other mapped devices (LVM,
// RAID, partitions of a mapped device) rest on the devices in their slaves/
// folder, and a loop device on the file behind it. Every reader takes the
// root folder it reads under, "/" for this machine, so tests hand in a tree
// of their own.

// The entry whose mount point holds the absolute `path`: the deepest one,
// and of mounts at the same point the last (which lies on top).
std::optional<MountEntry> mountHolding(const QList<MountEntry> &mounts, const QString &path);

struct DiskEncryption
{
    enum class State {
        Encrypted,    // every device under the file system is encrypted
        NotEncrypted, // some device under it stores data as it is
        Unknown,      // what lies under it could not be read or told
    };
    State state = State::Unknown;
    // When encrypted: how ("LUKS2", "eCryptfs", ...), as the system names it.
    QString scheme;
    // What was found or what could not be read, for a diagnostic line.
    QString detail;
};

// Where a file system holding `path` (absolute, links already resolved)
// keeps its data, read under `root`. Reads files: not on the UI thread.
DiskEncryption readDiskEncryption(const QString &root, const QString &path);

} // namespace ostrel::platform
