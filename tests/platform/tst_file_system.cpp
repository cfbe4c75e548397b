// The file-system calls where no capability test shows them: which links a
// folder opening follows, what a path holds once a link is followed, how a
// file gets a second name, and that an append never writes to anything but a
// regular file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"

using namespace ostrel::platform;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Puts `kind` at `path`: "file", "folder", "fifo", "file link", "folder link",
// "dangling link" or "missing" (nothing).
void makeAt(const QString &kind, const QString &path, QTemporaryDir &root)
{
    writeFile(root.filePath("target-file"), "bytes");
    QVERIFY(QDir().mkpath(root.filePath("target-folder")));
    if (kind == "file")
        writeFile(path, "bytes");
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "file link")
        QVERIFY(QFile::link(root.filePath("target-file"), path));
    else if (kind == "folder link")
        QVERIFY(QFile::link(root.filePath("target-folder"), path));
    else if (kind == "dangling link")
        QVERIFY(QFile::link(root.filePath("nowhere"), path));
    else
        QCOMPARE(kind, QStringLiteral("missing"));
}

} // namespace

class FileSystemTest : public QObject
{
    Q_OBJECT
private slots:
    void openingAFolderFollowsOrRefusesALink_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<OpenFolder::Status>("following");
        QTest::addColumn<OpenFolder::Status>("refusing");
        using S = OpenFolder::Status;
        QTest::newRow("folder") << "folder" << S::Opened << S::Opened;
        QTest::newRow("link to a folder") << "folder link" << S::Opened << S::Link;
        QTest::newRow("link to a file") << "file link" << S::NotAFolder << S::Link;
        QTest::newRow("dangling link") << "dangling link" << S::Missing << S::Link;
        QTest::newRow("file") << "file" << S::NotAFolder << S::NotAFolder;
        QTest::newRow("missing") << "missing" << S::Missing << S::Missing;
    }

    void openingAFolderFollowsOrRefusesALink()
    {
        QFETCH(QString, kind);
        QFETCH(OpenFolder::Status, following);
        QFETCH(OpenFolder::Status, refusing);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = root.filePath("path");
        makeAt(kind, path, root);
        const QByteArray native = QFile::encodeName(path);
        const OpenFolder followed(native, OpenFolder::LinkAtPath::Follow);
        const OpenFolder refused(native, OpenFolder::LinkAtPath::Refuse);
        QCOMPARE(followed.status(), following);
        QCOMPARE(refused.status(), refusing);
        QCOMPARE(followed.errorCode() == 0, followed.isOpen());
        QCOMPARE(refused.errorCode() == 0, refused.isOpen());
    }

    void fileKindFollowsALink_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileKind>("expected");
        QTest::newRow("file") << "file" << FileKind::RegularFile;
        QTest::newRow("link to a file") << "file link" << FileKind::RegularFile;
        QTest::newRow("dangling link") << "dangling link" << FileKind::Missing;
        QTest::newRow("missing") << "missing" << FileKind::Missing;
        QTest::newRow("folder") << "folder" << FileKind::Other;
        QTest::newRow("link to a folder") << "folder link" << FileKind::Other;
        QTest::newRow("FIFO") << "fifo" << FileKind::Other;
    }

    void fileKindFollowsALink()
    {
        QFETCH(QString, kind);
        QFETCH(FileKind, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = root.filePath("path");
        makeAt(kind, path, root);
        QCOMPARE(fileKindAt(path), expected);
        // Below a file nothing can be told: neither missing nor a file.
        writeFile(root.filePath("plain"), "x");
        QCOMPARE(fileKindAt(root.filePath("plain/below")), FileKind::Unknown);
    }

    // A plain file gets a second name for the same bytes on disk; a link gets
    // a copy of the file it points at, never a second link.
    void secondNameIsALinkOrACopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("plain file") << "file" << true;
        QTest::newRow("link to a file") << "file link" << false;
    }

    void secondNameIsALinkOrACopy()
    {
        QFETCH(QString, kind);
        QFETCH(bool, sameFile);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString source = root.filePath("source");
        const QString copy = root.filePath("copy");
        makeAt(kind, source, root);

        QVERIFY(linkOrCopyFile(source, copy));
        const QFileInfo made(copy);
        QVERIFY(made.isFile());
        QVERIFY(!made.isSymLink());
        QCOMPARE(readFile(copy), QByteArray("bytes"));
        struct stat sourceInfo = {};
        struct stat copyInfo = {};
        QCOMPARE(::stat(QFile::encodeName(source).constData(), &sourceInfo), 0);
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &copyInfo), 0);
        QCOMPARE(copyInfo.st_ino == sourceInfo.st_ino, sameFile);

        // A name already taken is left as it is.
        writeFile(root.filePath("taken"), "other");
        QVERIFY(!linkOrCopyFile(source, root.filePath("taken")));
        QCOMPARE(readFile(root.filePath("taken")), QByteArray("other"));
    }

    // A FIFO with a reader waiting would take the line; it gets nothing.
    void appendingWritesToRegularFilesOnly()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QByteArray fifo = QFile::encodeName(root.filePath("fifo"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);

        const WriteOutcome outcome = appendLineToRegularFile(QFile::decodeName(fifo), "line\n");
        char buffer[16];
        const ssize_t got = ::read(reader, buffer, sizeof buffer); // 0: empty, and no writer left
        ::close(reader);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, QStringLiteral("not a regular file"));
        QCOMPARE(got, ssize_t(0));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FileSystemTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_system.moc"
