#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

#include "platform/disk_encryption.h"

// What the security center's "Encryption status" tile shows: known to QML
// as EncryptionStatus.
namespace ostrel::security::encryption {

Q_NAMESPACE
QML_NAMED_ELEMENT(EncryptionStatus)

enum Kind {
    Checking,     // the check runs
    Sample,       // the demonstration's fixed claim, no check
    Encrypted,    // the home folder's disk is encrypted
    NotEncrypted, // it is not
    Unknown,      // it could not be told
};
Q_ENUM_NS(Kind)

} // namespace ostrel::security::encryption

namespace ostrel::security {

// The tile's texts for a kind; `scheme` names the encryption when encrypted.
struct EncryptionTexts
{
    QString subtitle;
    QString chip;
};
EncryptionTexts encryptionTexts(encryption::Kind kind, const QString &scheme = {});

// The kind a reading of the disk comes to.
encryption::Kind encryptionKind(const platform::DiskEncryption &reading);

// Checks whether the user's home folder lies on an encrypted disk (see
// platform/disk_encryption.h), off the UI thread. Under the demonstration it
// checks nothing: the security center shows its sample claim.
class EncryptionCheck : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        // The sample claim, no check.
        bool demo = false;
        // Where the mount table and /sys are read: "/" for this machine.
        QString root = QStringLiteral("/");
        // Whose disk is checked; empty for the home folder.
        QString folder;
    };

    // A check that has not answered by then counts as Unknown (a network
    // home folder that hangs, for instance).
    static constexpr std::chrono::milliseconds kTimeLimit{5000};

    explicit EncryptionCheck(Settings settings, QObject *parent = nullptr);

    bool isDemo() const { return m_settings.demo; }
    const Settings &settings() const { return m_settings; }
    // For the checks asked from now on.
    void setSettings(Settings settings) { m_settings = std::move(settings); }

    // Reads in the background and hands the reading to `done` on the UI
    // thread once, unless `context` is gone by then. Not under the demonstration.
    void check(QObject *context, std::function<void(const platform::DiskEncryption &)> done) const;

private:
    Settings m_settings;
};

} // namespace ostrel::security
