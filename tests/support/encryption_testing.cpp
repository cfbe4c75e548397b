/*
 * Points the test process's one encryption check at a made-up machine or at the demonstration. A
 * machine is written to a temporary folder when first asked for and reused after that; switching
 * only replaces the check's settings.
 */
#include "encryption_testing.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

#include "security/encryption_status.h"
#include "support/disk_fixture.h"
#include "support/test_support.h"

using namespace ostrel;

namespace {

// Each machine is written once and kept until the process ends.
QHash<QString, QTemporaryDir *> &machines()
{
    static auto *written = new QHash<QString, QTemporaryDir *>;
    return *written;
}

} // namespace

EncryptionTesting *EncryptionTesting::create(QQmlEngine *, QJSEngine *)
{
    return new EncryptionTesting;
}

bool EncryptionTesting::useMachine(const QString &machine)
{
    // The lookup inserts a null entry for a new name, so a failed write takes it out again.
    QTemporaryDir *&root = machines()[machine];
    if (!root) {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid() || !testing::writeDiskMachine(folder->path(), testing::diskMachine(machine))) {
            machines().remove(machine);
            return false;
        }
        root = folder.release();
    }
    security::EncryptionCheck &check = *testing::services()->encryptionCheck;
    check.setSettings({.demo = false, .root = root->path(), .folder = QStringLiteral("/home/u")});
    return true;
}

void EncryptionTesting::useDemo(bool demo)
{
    security::EncryptionCheck &check = *testing::services()->encryptionCheck;
    // Starts from the current settings so that the root and folder of the last useMachine are
    // kept.
    security::EncryptionCheck::Settings settings = check.settings();
    settings.demo = demo;
    check.setSettings(std::move(settings));
}
