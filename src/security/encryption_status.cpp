/*
 * Finds out in the background whether a folder lies on an encrypted disk, and supplies the kind
 * and texts to show for the answer. A check races a pool task against a time limit, and the first
 * to answer wins. Both answers are delivered through the event loop, so check() itself returns at
 * once. The caller maps the reading with encryptionKind() and passes the kind on to
 * encryptionTexts().
 */
#include "security/encryption_status.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

#include "platform/background_work.h"

namespace ostrel::security {

EncryptionTexts encryptionTexts(encryption::Kind kind, const QString &scheme)
{
    switch (kind) {
    case encryption::Checking:
        return {QCoreApplication::translate("ostrel::security", "Checking the disk that holds your home folder..."), QCoreApplication::translate("ostrel::security", "Checking")};
    case encryption::Sample:
        return {QCoreApplication::translate("ostrel::security", "Data is encrypted at rest (AES-256) and in transit (TLS 1.3)."), QCoreApplication::translate("ostrel::security", "Verified")};
    case encryption::Encrypted:
        // The scheme is optional: without one the sentence leaves out the brackets.
        return {scheme.isEmpty() ? QCoreApplication::translate("ostrel::security", "Home folder is on an encrypted disk.")
                                 : QCoreApplication::translate("ostrel::security", "Home folder is on an encrypted disk (%1).").arg(scheme),
                QCoreApplication::translate("ostrel::security", "Verified")};
    case encryption::NotEncrypted:
        return {QCoreApplication::translate("ostrel::security", "Home folder is not on an encrypted disk."), QCoreApplication::translate("ostrel::security", "Not encrypted")};
    case encryption::Unknown:
        return {QCoreApplication::translate("ostrel::security", "Could not tell whether your home folder is on an encrypted disk."), QCoreApplication::translate("ostrel::security", "Unknown")};
    }
    return {};
}

// Yields only the three outcomes of a finished reading; Checking and Sample never come from here.
encryption::Kind encryptionKind(const platform::DiskEncryption &reading)
{
    switch (reading.state) {
    case platform::DiskEncryption::State::Encrypted: return encryption::Encrypted;
    case platform::DiskEncryption::State::NotEncrypted: return encryption::NotEncrypted;
    case platform::DiskEncryption::State::Unknown: return encryption::Unknown;
    }
    return encryption::Unknown;
}

EncryptionCheck::EncryptionCheck(Settings settings, QObject *parent) : QObject(parent), m_settings(std::move(settings))
{
}

void EncryptionCheck::check(QObject *context, std::function<void(const platform::DiskEncryption &)> done) const
{
    // Under the demonstration `done` is never called, so a caller must not wait for it.
    if (m_settings.demo)
        return;
    // One answer: the reading or the time limit, whichever comes first (both on the UI thread).
    auto answered = std::make_shared<bool>(false);
    // Shared, because the timer and the pool task each keep a copy and either may outlive the
    // other.
    auto answer = std::make_shared<std::function<void(const platform::DiskEncryption &)>>(
        [answered, done = std::move(done)](const platform::DiskEncryption &reading) {
            // The exchange sets the flag and returns its old value: the first answer sees false
            // and goes on, a later one sees true and is dropped, before it can log anything.
            if (std::exchange(*answered, true))
                return;
            if (reading.state == platform::DiskEncryption::State::Unknown)
                qWarning().noquote() << "Encryption status: unknown:" << reading.detail;
            done(reading);
        });
    // With `context` as the receiver, the timer's call is discarded if that object is destroyed
    // first. The timer is not cancelled by an early reading; its late answer is simply ignored.
    QTimer::singleShot(kTimeLimit, context, [answer] {
        (*answer)({platform::DiskEncryption::State::Unknown, {},
                   QStringLiteral("no answer within %1 ms").arg(kTimeLimit.count())});
    });
    // Copied for the task, which runs on another thread and may still be busy after setSettings()
    // or after this object is gone.
    const Settings settings = m_settings;
    const QPointer<QObject> receiver(context);
    platform::backgroundPool()->start([settings, receiver, answer] {
        QString folder = settings.folder.isEmpty() ? QDir::homePath() : settings.folder;
        // The machine's own folder with its links resolved; a fixture's as written.
        if (settings.root == QLatin1String("/")) {
            const QString resolved = QFileInfo(folder).canonicalFilePath();
            // The resolved path is empty when the folder does not exist; the path as written is
            // then kept.
            if (!resolved.isEmpty())
                folder = resolved;
        }
        const platform::DiskEncryption reading = platform::readDiskEncryption(settings.root, folder);
        // Looked at on the UI thread, where the context may have gone meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [receiver, answer, reading] {
                // If the context is gone, the reading is dropped and `done` is not called.
                if (receiver)
                    (*answer)(reading);
            },
            Qt::QueuedConnection);
    });
}

} // namespace ostrel::security
