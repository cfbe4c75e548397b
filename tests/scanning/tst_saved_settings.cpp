/*
 * Checks how settings are saved to and loaded from a real file, including a missing, damaged or
 * blocked one. Before each test init() points the process-wide config directory at a path inside a
 * new temporary folder, and cleanup() lifts that override. The tests call the save and load
 * functions directly and read their outcome from a problem text, where an empty string means
 * success. Damaged content is written to the file by hand first, so loading meets it as it would
 * any file on disk.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "platform/app_folders.h"
#include "scanning/saved_settings.h"

using ostrel::AppTheme;
using ostrel::scanning::SavedSettings;

class SavedSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // configFolder() reads m_root, so the temporary folder must be made before the override.
        // The config folder below it does not exist yet, which leaves its creation to the first
        // save.
        m_root = std::make_unique<QTemporaryDir>();
        ostrel::platform::overrideConfigDirectory(configFolder());
    }
    void cleanup() { ostrel::platform::overrideConfigDirectory({}); }

    void roundTrip()
    {
        SavedSettings settings;
        settings.scan.autoScanUsb = true;
        settings.scan.deepScan = true;
        settings.scan.realTimeProtection = false;
        settings.scan.notificationsEnabled = false;
        settings.scan.scanOnStartup = true;
        settings.scan.scanSchedule = QStringLiteral("Weekly");
        settings.themeMode = AppTheme::Dark;
        QCOMPARE(ostrel::scanning::saveSettingsFile(settings), QString());
        const auto load = ostrel::scanning::loadSettingsFile();
        QCOMPARE(load.problem, QString());
        QVERIFY(load.settings == settings);
        // Only the user may enter the folder.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther;
        // Masks out the owner's bits and expects nothing to remain for group and others.
        QCOMPARE(QFile::permissions(configFolder()) & others, QFile::Permissions());
    }

    void missingFileGivesDefaultsQuietly()
    {
        const auto load = ostrel::scanning::loadSettingsFile();
        QCOMPARE(load.problem, QString());
        QVERIFY(load.settings == SavedSettings{});
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("keptAside");
        QTest::addColumn<bool>("usedAsIs");
        QTest::newRow("empty") << QByteArray() << true << false;
        QTest::newRow("truncated") << QByteArray(R"({"deepScan":tr)") << true << false;
        QTest::newRow("array") << QByteArray("[true]") << true << false;
        // The length is given because the bytes include a zero; without it the array would end
        // after two bytes.
        QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01", 4) << true << false;
        // One byte over the limit, the smallest size that exceeds it.
        QTest::newRow("too large") << QByteArray(ostrel::scanning::kMaxSettingsFileBytes + 1, ' ') << true << false;
        // Wrong types and unknown choices keep the usable keys.
        QTest::newRow("wrong values")
            << QByteArray(R"({"deepScan":"yes","scanSchedule":"Hourly","themeMode":"dark","autoScanUsb":true})")
            << false << true;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, keptAside);
        QFETCH(bool, usedAsIs);
        QDir().mkpath(configFolder());
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        const auto load = ostrel::scanning::loadSettingsFile();
        // A problem is reported for every row, even the one whose usable keys are taken over.
        QVERIFY(!load.problem.isEmpty());
        SavedSettings expected;
        if (usedAsIs) {
            // "yes" is no boolean and "Hourly" is no known schedule, so those two keys keep their
            // defaults while the other two count.
            expected.scan.autoScanUsb = true;
            expected.themeMode = AppTheme::Dark;
        }
        QVERIFY(load.settings == expected);

        const QStringList copies = QDir(configFolder()).entryList({QStringLiteral("settings.json.damaged-*")});
        QCOMPARE(copies.size(), keptAside ? 1 : 0);
        if (keptAside) {
            // The next save leaves the damaged copy as it was.
            QCOMPARE(ostrel::scanning::saveSettingsFile(SavedSettings{}), QString());
            QFile copy(QDir(configFolder()).filePath(copies.first()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), content);
        }
    }

    void folderInThePlaceOfTheFile()
    {
        // Makes a directory named settings.json, which can be neither read nor replaced as a file.
        QVERIFY(QDir().mkpath(settingsPath()));
        const auto load = ostrel::scanning::loadSettingsFile();
        QVERIFY(!load.problem.isEmpty());
        QVERIFY(load.settings == SavedSettings{});
        QVERIFY(!ostrel::scanning::saveSettingsFile(SavedSettings{}).isEmpty());
        QVERIFY(QFileInfo(settingsPath()).isDir());
    }

    void unwritableFolderReportsTheFailure()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser writes into a read-only folder");
        // Puts the defaults on disk first, so that the failed save below has an earlier state to
        // leave intact.
        QCOMPARE(ostrel::scanning::saveSettingsFile(SavedSettings{}), QString());
        // Only the folder loses its write permission, not the file. The test relies on a save
        // having to create an entry in the folder.
        QFile::setPermissions(configFolder(), QFile::ReadOwner | QFile::ExeOwner);
        SavedSettings changed;
        changed.scan.deepScan = true;
        QVERIFY(!ostrel::scanning::saveSettingsFile(changed).isEmpty());
        // Write permission comes back so that the temporary folder can be removed. The load then
        // has to give the defaults and not the changed deepScan.
        QFile::setPermissions(configFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(ostrel::scanning::loadSettingsFile().settings == SavedSettings{});
    }

private:
    QString configFolder() const { return m_root->filePath(QStringLiteral("config/ostrel-security")); }
    QString settingsPath() const { return QDir(configFolder()).filePath(QStringLiteral("settings.json")); }

    std::unique_ptr<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(SavedSettingsTest)
#include "tst_saved_settings.moc"
