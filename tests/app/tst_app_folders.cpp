/*
 * Checks where the app's data folder and temporary folder lie, when they are made and when making
 * them is refused. The cases point the folder functions at a scratch directory, call them, and
 * compare the returned path with what is then on disk. The overrides belong to the whole process,
 * so cleanup() clears them between cases, and the last case needs that because it sets no override
 * of its own.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "platform/app_folders.h"
#include "support/test_support.h"

namespace folders = ostrel::platform;

class TestAppFolders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, failed ones too. Without it an
    // override would go on naming a QTemporaryDir that has already been deleted.
    void cleanup()
    {
        folders::overrideSupportDirectory({});
        folders::overrideTempRoot({});
    }

    void dataFolderIsSupportPlusOstrelAndCreatedOnDemand()
    {
        QTemporaryDir support;
        // Neither "a" nor "b" exists yet, so ensureDataDirectory() has to make the missing parents
        // as well as the last folder.
        const QString nested = support.filePath(QStringLiteral("a/b"));
        folders::overrideSupportDirectory(nested);

        const QString expected = QDir::toNativeSeparators(nested) + QDir::separator() + QStringLiteral("ostrel");
        QCOMPARE(folders::dataDirectoryPath(), expected);
        QVERIFY(!QFileInfo::exists(expected)); // resolving does not create

        const auto created = folders::ensureDataDirectory();
        QVERIFY(created.has_value());
        QCOMPARE(*created, expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    void dataFolderThatCannotBeCreatedGivesNothing()
    {
        QTemporaryDir support;
        QFile blocker(support.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        folders::overrideSupportDirectory(blocker.fileName()); // a file where a folder should be
        QVERIFY(!folders::ensureDataDirectory().has_value());
    }

    void tempFolderIsOurOwnOwnerOnlyFolder()
    {
        QTemporaryDir root;
        folders::overrideTempRoot(root.path());
        const auto temp = folders::appTempDirectory();
        QVERIFY(temp.has_value());
        QVERIFY(*temp != QDir::toNativeSeparators(root.path()));
        QVERIFY(temp->startsWith(QDir::toNativeSeparators(root.path())));
        const QFileInfo info(*temp);
        QVERIFY(info.isDir());
        // The mask keeps the read and write bits of group and others: mode 0700 leaves nothing,
        // while 0755 would leave ReadGroup and ReadOther and fail.
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(folders::appTempDirectory(), temp); // stable across calls
    }

    void tempFolderRefusesALinkInItsPlace()
    {
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        folders::overrideTempRoot(root.path());
        const auto first = folders::appTempDirectory();
        QVERIFY(first.has_value());
        // The first call shows which path is used; a link then takes exactly that name. Its target
        // is a real directory, so a check that follows links would accept it.
        QVERIFY(QDir(*first).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), *first));
        QVERIFY(!folders::appTempDirectory().has_value());
    }

    // The environment may name any user (or a path): the name comes from the real user id.
    void tempFolderNameComesFromTheUserId_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::newRow("another user's name") << QByteArray("someone-else");
        QTest::newRow("a path") << QByteArray("../../etc");
        QTest::newRow("empty") << QByteArray();
    }

    void tempFolderNameComesFromTheUserId()
    {
        QFETCH(QByteArray, user);
        const QByteArray saved = qgetenv("USER");
        // A failing QVERIFY or QCOMPARE returns from the function at once, and the guard still
        // puts USER back then.
        const auto restore = qScopeGuard([&] { qputenv("USER", saved); });
        qputenv("USER", user);
        QTemporaryDir root;
        folders::overrideTempRoot(root.path());
        const auto temp = folders::appTempDirectory();
        QVERIFY(temp.has_value());
        QCOMPARE(QFileInfo(*temp).fileName(), QStringLiteral("ostrel-security-%1").arg(::getuid()));
        // A name built from "../../etc" would leave the root, so the parent is compared too.
        QCOMPARE(QFileInfo(*temp).absolutePath(), QFileInfo(root.path()).absoluteFilePath());
    }

    void productTempFolderIsNotTheSharedOne()
    {
        const auto temp = folders::appTempDirectory();
        QVERIFY(temp.has_value());
        QVERIFY(QDir(*temp) != QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestAppFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_folders.moc"
