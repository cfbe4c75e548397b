// The quarantine vault over real files: a file moved in and back keeps its
// bytes, mode and time; a file changed or swapped since its detection is left
// alone; faults (a read-only folder, a full disk, a kill at any step) leave
// the file in one place or both; a damaged index or item is survived; and the
// allow list makes the real engine pass a restored file.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/app_folders.h"
#include "platform/quarantine_vault.h"
#include "platform/signature_engine.h"

using namespace ostrel::platform;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void writeBytes(const QByteArray &path, const QByteArray &content, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
    QCOMPARE(::chmod(path.constData(), mode), 0);
}

// By the path's own bytes: a name that is not UTF-8 does not survive a QString.
QByteArray readBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<unreadable>";
    QByteArray content;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

bool exists(const QByteArray &path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0;
}

FileIdentity identityAt(const QByteArray &path)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

DetectedFile detected(const QByteArray &path)
{
    DetectedFile file;
    file.nativePath = path;
    file.displayPath = QFile::decodeName(path);
    file.identity = identityAt(path);
    file.signature = QStringLiteral("Win.Trojan.Test-1");
    file.threatType = QStringLiteral("Trojan");
    file.severity = QStringLiteral("High");
    file.detectedAt = QStringLiteral("2026-12-16T14:05:00.000");
    file.scanDateTime = QStringLiteral("2026-12-16T14:05:03.000");
    file.threatIndex = 0;
    return file;
}

// The names in the vault folder, sorted.
QStringList vaultNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The entries of a folder by their own bytes (QDir cannot name one that is not UTF-8).
int entriesIn(const QByteArray &folder)
{
    DIR *stream = ::opendir(folder.constData());
    if (!stream)
        return -1;
    int count = 0;
    while (const dirent *entry = ::readdir(stream))
        count += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
    ::closedir(stream);
    return count;
}

int itemFiles(const QString &folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.item")}, QDir::Files).size());
}

// Runs `work` in a child process and returns its exit status (or -signal).
template<typename Work>
int inChild(Work work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

QByteArray sha256(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

} // namespace

class QuarantineVaultTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_vault;

    QByteArray path(const QString &name) const { return native(m_root->filePath(name)); }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_vault = m_root->filePath(QStringLiteral("data/quarantine"));
    }

    // Quarantine then restore, on one file system and across two (the build
    // folder and the tmpfs /dev/shm, either way), with names that are hard to
    // carry: a newline, bytes that are not UTF-8, a "%1".
    void roundTrip_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("same file system") << "same" << QByteArray("invoice.exe");
        QTest::newRow("vault on tmpfs") << "vault on shm" << QByteArray("setup.exe");
        QTest::newRow("file on tmpfs") << "file on shm" << QByteArray("tool.bin");
        QTest::newRow("newline in name") << "same" << QByteArray("two\nlines.exe");
        QTest::newRow("not UTF-8") << "same" << QByteArray("caf\xe9-\xff.exe");
        QTest::newRow("percent one") << "same" << QByteArray("%1 %2.exe");
    }
    void roundTrip()
    {
        QFETCH(QString, where);
        QFETCH(QByteArray, name);
        std::unique_ptr<QTemporaryDir> shm;
        if (where != "same") {
            shm = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/ostrel-vault-test-XXXXXX"));
            if (!shm->isValid())
                QSKIP("/dev/shm is not available");
        }
        const QString vault = where == "vault on shm" ? shm->filePath("quarantine") : m_vault;
        const QByteArray folder = where == "file on shm" ? native(shm->path()) : path("files");
        QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
        const QByteArray file = folder + '/' + name;
        QByteArray content;
        for (int i = 0; i < 300000; ++i)
            content.append(char(i * 7));
        writeBytes(file, content, 04750);
        const struct timespec times[2] = {{1700000000, 0}, {1600000000, 123456789}};
        QCOMPARE(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);

        QuarantineVault box(vault);
        const VaultOutcome moved = box.quarantine(detected(file));
        QVERIFY2(moved.ok(), qPrintable(moved.error));
        QVERIFY(!exists(file));
        QCOMPARE(moved.item.sha256, sha256(content));
        struct stat info = {};
        QCOMPARE(::stat(native(vault).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        // Stored neutralised: not executable, and not the original bytes.
        const QByteArray item = native(vault + "/" + moved.item.id + ".item");
        QCOMPARE(::stat(item.constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QVERIFY(!readBytes(item).contains(content.left(4096)));
        const auto listed = box.items();
        QVERIFY(listed);
        QCOMPARE(listed->size(), 1);
        QCOMPARE(listed->first().originalPath, file);

        const VaultOutcome back = box.restore(moved.item.id);
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(back.restoredPath, file);
        QCOMPARE(readBytes(file), content);
        QCOMPARE(::stat(file.constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0750)); // never setuid again
        QCOMPARE(info.st_mtim.tv_sec, time_t(1600000000));
        QCOMPARE(info.st_mtim.tv_nsec, 123456789L);
        QCOMPARE(box.items()->size(), 0);
        QCOMPARE(vaultNames(vault), QStringList{"index.json"});
        // Nothing stayed behind beside the file.
        QCOMPARE(entriesIn(folder), 1);
        QCOMPARE(::unlink(file.constData()), 0); // a name QTemporaryDir could not remove
    }

    // Between the scan and the action the file is swapped for a link to a
    // precious file, rewritten, moved with its folder, or replaced by a FIFO:
    // each leaves everything as it was, with a message that says why.
    void changedSinceDetection_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("link to precious file") << "link" << "replaced by a link";
        QTest::newRow("content changed") << "content" << "changed since the scan";
        QTest::newRow("folder renamed") << "folder" << "changed since the scan";
        QTest::newRow("folder renamed, nothing in its place") << "folder gone" << "folder is no longer there";
        QTest::newRow("FIFO in its place") << "fifo" << "no longer a regular file";
        QTest::newRow("file gone") << "gone" << "no longer there";
    }
    void changedSinceDetection()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(m_root->filePath("files")));
        const QByteArray precious = path("precious.txt");
        writeBytes(precious, "keep me");
        const QByteArray file = path("files/bad.exe");
        writeBytes(file, "malicious bytes");
        const DetectedFile found = detected(file);

        if (change == "link") {
            QCOMPARE(::unlink(file.constData()), 0);
            QCOMPARE(::symlink(precious.constData(), file.constData()), 0);
        } else if (change == "content") {
            QTest::qSleep(10);
            writeBytes(file, "MALICIOUS BYTES"); // same size, other bytes
        } else if (change.startsWith("folder")) {
            QCOMPARE(::rename(path("files").constData(), path("moved").constData()), 0);
            if (change == "folder") {
                QVERIFY(QDir().mkpath(m_root->filePath("files")));
                writeBytes(file, "malicious bytes"); // another file by the same name
            }
        } else if (change == "fifo") {
            QCOMPARE(::unlink(file.constData()), 0);
            QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        } else {
            QCOMPARE(::unlink(file.constData()), 0);
        }
        const FileIdentity before = identityAt(file);

        QuarantineVault box(m_vault);
        for (const bool quarantine : {true, false}) {
            const VaultOutcome outcome = quarantine ? box.quarantine(found) : box.deleteDetected(found);
            QVERIFY(!outcome.ok());
            QVERIFY2(outcome.error.contains(message), qPrintable(outcome.error));
            QCOMPARE(identityAt(file), before);
            QCOMPARE(readBytes(precious), QByteArray("keep me"));
        }
        QCOMPARE(box.items()->size(), 0);
        QCOMPARE(itemFiles(m_vault), 0);
    }

    // Deleting for good removes the detected file, and only it.
    void deleteDetected()
    {
        const QByteArray file = path("gone.exe");
        writeBytes(file, "bytes");
        QuarantineVault box(m_vault);
        QVERIFY(box.deleteDetected(detected(file)).ok());
        QVERIFY(!exists(file));
        QCOMPARE(itemFiles(m_vault), 0);
    }

    // A folder the file cannot leave (a read-only mount, which binds even
    // root): nothing is copied or lost, and the error says why.
    void readOnlyFolder()
    {
        QVERIFY(QDir().mkpath(m_root->filePath("ro")));
        const QByteArray file = path("ro/locked.exe");
        writeBytes(file, "locked bytes");
        const DetectedFile found = detected(file);
        const QByteArray folder = path("ro");
        QString vault = m_vault;
        const int status = inChild([&] {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0
                || ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                return 77;
            const VaultOutcome outcome = QuarantineVault(vault).quarantine(found);
            if (outcome.ok())
                return 1;
            return outcome.error.contains(QStringLiteral("Read-only file system")) ? 0 : 2;
        });
        if (status == 77)
            QSKIP("no private mount namespace here");
        QCOMPARE(status, 0);
        QCOMPARE(readBytes(file), QByteArray("locked bytes"));
        QCOMPARE(QuarantineVault(m_vault).items()->size(), 0);
        QCOMPARE(itemFiles(m_vault), 0);
    }

    // The vault's disk fills up mid-copy (a file-size limit in a child):
    // the original stays, the half copy goes.
    void vaultDiskFull()
    {
        const QByteArray file = path("big.exe");
        writeBytes(file, QByteArray(256 * 1024, 'x'));
        const DetectedFile found = detected(file);
        const QString vault = m_vault;
        QuarantineVault(vault).items(); // the folder and its index exist before the limit
        const int status = inChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const VaultOutcome outcome = QuarantineVault(vault).quarantine(found);
            return outcome.ok() ? 1 : (outcome.error.contains(QStringLiteral("File too large")) ? 0 : 2);
        });
        QCOMPARE(status, 0);
        QCOMPARE(readBytes(file), QByteArray(256 * 1024, 'x'));
        QCOMPARE(QuarantineVault(m_vault).items()->size(), 0);
        QCOMPARE(vaultNames(m_vault), QStringList{"index.json"});
    }

    // A process killed after any step, then a new start: the file is in one
    // place or both, never in neither, and the index lists every item.
    void killedAtEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("originalStays");
        QTest::newRow("copied") << int(QuarantineStep::Copied) << true;
        QTest::newRow("renamed") << int(QuarantineStep::Renamed) << true;
        QTest::newRow("indexed") << int(QuarantineStep::Indexed) << true;
        QTest::newRow("verified") << int(QuarantineStep::Verified) << true;
        QTest::newRow("unlinked") << int(QuarantineStep::Unlinked) << false;
    }
    void killedAtEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, originalStays);
        const QByteArray file = path("killed.exe");
        const QByteArray content(100000, 'k');
        writeBytes(file, content);
        const DetectedFile found = detected(file);
        const QString vault = m_vault;
        const int status = inChild([&] {
            QuarantineVault box(vault);
            box.setStepHook([step](QuarantineStep reached) {
                if (int(reached) == step)
                    ::raise(SIGKILL);
            });
            box.quarantine(found);
            return 0;
        });
        QCOMPARE(status, -SIGKILL);

        const auto items = QuarantineVault(m_vault).items();
        QVERIFY(items);
        QCOMPARE(exists(file), originalStays);
        const bool inVault = !items->isEmpty();
        QVERIFY(exists(file) || inVault);
        QCOMPARE(int(items->size()), itemFiles(m_vault));
        QVERIFY(!vaultNames(m_vault).join(' ').contains(".part"));
        if (inVault) {
            // What the vault holds comes back whole.
            if (exists(file))
                QCOMPARE(::unlink(file.constData()), 0);
            QVERIFY(QuarantineVault(m_vault).restore(items->first().id).ok());
            QCOMPARE(readBytes(file), content);
        }
    }

    // The index damaged in every way: kept aside, rebuilt from the items.
    void damagedIndex_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("folder") << "folder";
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("hostile JSON") << "hostile";
        QTest::newRow("not an array") << "object";
    }
    void damagedIndex()
    {
        QFETCH(QString, damage);
        QuarantineVault box(m_vault);
        QList<QByteArray> files;
        for (const char *name : {"one.exe", "two.exe"}) {
            const QByteArray file = path(name);
            writeBytes(file, QByteArray(name) + " bytes");
            QVERIFY(box.quarantine(detected(file)).ok());
        }
        const QString index = m_vault + "/index.json";
        const QByteArray good = readBytes(native(index));
        QVERIFY(QFile::remove(index));
        if (damage == "folder") {
            QVERIFY(QDir().mkpath(index + "/inside"));
        } else {
            QByteArray bad;
            if (damage == "truncated")
                bad = good.left(good.size() / 2);
            else if (damage == "hostile")
                bad = "[{\"id\":\"../../etc/passwd\",\"originalPath\":7},{\"id\":" + QByteArray(5000, '[') + "]";
            else if (damage == "object")
                bad = "{\"items\":[]}";
            writeBytes(native(index), bad);
        }
        const auto items = box.items();
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QVERIFY(QFileInfo(index).isFile());
        // An empty index holds nothing to keep; anything else is kept aside.
        const QStringList aside = QDir(m_vault).entryList({"index.json.bad-*"}, QDir::AllEntries);
        QCOMPARE(aside.size(), damage == "empty" ? 0 : 1);
        for (const QuarantineItem &item : *items)
            QVERIFY(box.restore(item.id).ok());
        QCOMPARE(readBytes(path("one.exe")), QByteArray("one.exe bytes"));
    }

    // An item whose content was altered in the vault is refused, and kept.
    void alteredItemRefused()
    {
        const QByteArray file = path("altered.exe");
        writeBytes(file, QByteArray(5000, 'a'));
        QuarantineVault box(m_vault);
        const VaultOutcome moved = box.quarantine(detected(file));
        QVERIFY(moved.ok());
        const QByteArray item = native(m_vault + "/" + moved.item.id + ".item");
        QFile handle(QFile::decodeName(item));
        QVERIFY(handle.open(QIODevice::ReadWrite));
        QVERIFY(handle.seek(handle.size() - 10));
        QCOMPARE(handle.write("X"), 1);
        handle.close();
        const VaultOutcome back = box.restore(moved.item.id);
        QVERIFY(!back.ok());
        QVERIFY2(back.error.contains("altered"), qPrintable(back.error));
        QVERIFY(!exists(file));
        QCOMPARE(QDir(m_root->path()).entryList({".altered*"}, QDir::Hidden | QDir::Files).size(), 0);
        QCOMPARE(box.items()->size(), 1);
    }

    // Restoring asks before it makes a missing folder again, and restores
    // beside a file now at the path under a new name.
    void restoreAsks()
    {
        QVERIFY(QDir().mkpath(m_root->filePath("gone")));
        const QByteArray first = path("gone/first.exe");
        const QByteArray second = path("second.exe");
        writeBytes(first, "first");
        writeBytes(second, "second");
        QuarantineVault box(m_vault);
        const VaultOutcome one = box.quarantine(detected(first));
        const VaultOutcome two = box.quarantine(detected(second));
        QVERIFY(one.ok() && two.ok());
        QVERIFY(QDir(m_root->filePath("gone")).removeRecursively());
        writeBytes(second, "someone else's");

        QCOMPARE(box.restore(one.item.id).status, VaultOutcome::Status::FolderMissing);
        QVERIFY(!QFileInfo::exists(m_root->filePath("gone")));
        QVERIFY(box.restore(one.item.id, {true, false}).ok());
        QCOMPARE(readBytes(first), QByteArray("first"));

        QCOMPARE(box.restore(two.item.id).status, VaultOutcome::Status::PathOccupied);
        const VaultOutcome beside = box.restore(two.item.id, {false, true});
        QVERIFY(beside.ok());
        QCOMPARE(beside.restoredPath, path("second (restored).exe"));
        QCOMPARE(readBytes(beside.restoredPath), QByteArray("second"));
        QCOMPARE(readBytes(second), QByteArray("someone else's"));
        QCOMPARE(box.items()->size(), 0);
    }

    // "Restore and allow": the engine, loaded again with the allow list,
    // passes the restored file and still finds another file with the same
    // signature.
    void allowListPassesTheFile()
    {
        const QString database = m_root->filePath("db");
        QVERIFY(QDir().mkpath(database));
        const QByteArray pattern = "OSTREL-ALLOW-PATTERN-51c2";
        writeBytes(native(database + "/test.ndb"), "Win.Trojan.Allow-1:0:*:" + pattern.toHex() + "\n");
        const QByteArray mine = path("mine.exe");
        const QByteArray other = path("other.exe");
        writeBytes(mine, "my own tool " + pattern);
        writeBytes(other, "someone's malware " + pattern);
        const auto before = SignatureEngine::load(database);
        QVERIFY2(before.engine, qPrintable(before.error));
        QCOMPARE(before.engine->scanFile(QFile::decodeName(mine)).outcome, SignatureScan::Outcome::Found);

        QuarantineVault box(m_vault);
        const VaultOutcome moved = box.quarantine(detected(mine));
        QVERIFY(moved.ok());
        const VaultOutcome back = box.restore(moved.item.id);
        QVERIFY(back.ok());
        // The allow list lives in the data folder, where the engine's loader looks.
        overrideSupportDirectory(m_root->path());
        const QString allow = allowListPath();
        QCOMPARE(allow, m_root->filePath("ostrel/allowed.sfp"));
        QVERIFY(addToAllowList(allow, back.item.sha256, back.item.size, "Win.Trojan.Allow-1 %1\nx").ok);
        QVERIFY(addToAllowList(allow, back.item.sha256, back.item.size, "again").ok);
        QCOMPARE(readBytes(native(allow)).count('\n'), 1);

        const auto after = SignatureEngine::load(database);
        overrideSupportDirectory({});
        QVERIFY2(after.engine, qPrintable(after.error));
        QCOMPARE(after.engine->scanFile(QFile::decodeName(mine)).outcome, SignatureScan::Outcome::Clean);
        const SignatureScan still = after.engine->scanFile(QFile::decodeName(other));
        QCOMPARE(still.outcome, SignatureScan::Outcome::Found);
        QVERIFY(still.signature.startsWith("Win.Trojan.Allow-1"));
    }

    // A damaged allow list is left out as a whole: detection goes on.
    void damagedAllowListIgnored()
    {
        const QString database = m_root->filePath("db");
        QVERIFY(QDir().mkpath(database));
        const QByteArray pattern = "OSTREL-ALLOW-PATTERN-77aa";
        writeBytes(native(database + "/test.ndb"), "Win.Trojan.Allow-2:0:*:" + pattern.toHex() + "\n");
        const QByteArray file = path("bad.exe");
        writeBytes(file, "x " + pattern);
        overrideSupportDirectory(m_root->path());
        QVERIFY(QDir().mkpath(m_root->filePath("ostrel")));
        writeBytes(native(allowListPath()), sha256(readBytes(file)) + ":4:name\nnot a line\n");
        const auto loaded = SignatureEngine::load(database);
        overrideSupportDirectory({});
        QVERIFY(loaded.engine);
        QCOMPARE(loaded.engine->scanFile(QFile::decodeName(file)).outcome, SignatureScan::Outcome::Found);
    }
};

QTEST_GUILESS_MAIN(QuarantineVaultTest)
#include "tst_quarantine_vault.moc"
