// The channel a second start hands its scan paths through: the message codec
// and the local socket, a real one in the test's temporary folder.
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include "platform/instance_channel.h"
#include "support/test_support.h"

using namespace ostrel::platform;
using namespace std::chrono_literals;
using Status = HandOverDecoding::Status;

Q_DECLARE_METATYPE(HandOverDecoding::Status)

namespace {

// A frame around a body written by hand, with the length it claims.
QByteArray frame(const QByteArray &body, std::optional<quint32> claimedLength = std::nullopt)
{
    char length[4];
    qToBigEndian(claimedLength.value_or(quint32(body.size())), length);
    return QByteArray(kHandOverMagic, kHandOverMagicSize) + QByteArray(length, 4) + body;
}

QByteArray pathsBody(const QStringList &paths)
{
    QByteArray body;
    for (const QString &path : paths)
        body += path.toUtf8() + '\0';
    return body;
}

} // namespace

class InstanceChannelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ostrel::testing::prepareTestProcess(*qGuiApp); }

    void init()
    {
        QVERIFY(m_folder.isValid());
        m_socketPath = m_folder.filePath(QStringLiteral("hand-over.socket"));
        // A local socket's path is limited by the system (108 bytes on Linux).
        if (QFile::encodeName(m_socketPath).size() > 100)
            QSKIP("The test's temporary folder lies too deep for a local socket");
    }

    // Paths a frame can carry, and what the codec makes of them.
    void encode_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("encodable");
        QTest::newRow("files and folders") << QStringList{"/home/u/Downloads", "/home/u/a file.exe"} << true;
        QTest::newRow("newline, percent, quotes")
            << QStringList{"/tmp/new\nline", "/tmp/%1 %F", "/tmp/\"q\" 'q'", QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9")} << true;
        QTest::newRow("longest path") << QStringList{"/" + QString(kMaxHandOverPathBytes - 1, u'a')} << true;
        QTest::newRow("most paths") << QStringList(kMaxHandOverPaths, "/p") << true;
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("empty path") << QStringList{"/a", ""} << false;
        QTest::newRow("relative path") << QStringList{"/a", "b/c"} << false;
        QTest::newRow("resource path") << QStringList{":/Ostrel/app"} << false;
        QTest::newRow("NUL in a path") << QStringList{QStringLiteral("/a") + QChar(u'\0') + "b"} << false;
        QTest::newRow("path too long") << QStringList{"/" + QString(kMaxHandOverPathBytes, u'a')} << false;
        QTest::newRow("too many paths") << QStringList(kMaxHandOverPaths + 1, "/p") << false;
        QTest::newRow("message too long") << QStringList(kMaxHandOverBytes / 4000 + 1, "/" + QString(4000, u'a')) << false;
        QTest::newRow("lone surrogate") << QStringList{QStringLiteral("/a") + QChar(0xd800)} << false;
    }
    void encode()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, encodable);
        const std::optional<QByteArray> encoded = encodeHandOver(paths);
        QCOMPARE(encoded.has_value(), encodable);
        if (!encoded)
            return;
        QVERIFY(encoded->size() <= kMaxHandOverBytes);
        const HandOverDecoding decoded = decodeHandOver(*encoded);
        QCOMPARE(decoded.status, Status::Complete);
        QCOMPARE(decoded.paths, paths);
    }

    // Bytes from a client, which may be anyone's program.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("valid") << frame(pathsBody({"/a", "/b c"})) << Status::Complete << QStringList{"/a", "/b c"};
        QTest::newRow("embedded newline") << frame(pathsBody({"/a\nb"})) << Status::Complete << QStringList{"/a\nb"};
        QTest::newRow("nothing yet") << QByteArray() << Status::Incomplete << QStringList{};
        QTest::newRow("half a magic") << QByteArray("OS") << Status::Incomplete << QStringList{};
        QTest::newRow("header only") << frame(pathsBody({"/a"})).left(kHandOverHeaderSize) << Status::Incomplete << QStringList{};
        QTest::newRow("one byte short") << frame(pathsBody({"/a"})).chopped(1) << Status::Incomplete << QStringList{};
        QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.1\r\n") << Status::Invalid << QStringList{};
        QTest::newRow("empty message") << frame({}) << Status::Invalid << QStringList{};
        QTest::newRow("empty path") << frame(QByteArray("/a\0\0", 4)) << Status::Invalid << QStringList{};
        QTest::newRow("relative path") << frame(pathsBody({"/a", "etc/passwd"})) << Status::Invalid << QStringList{};
        QTest::newRow("invalid UTF-8") << frame(QByteArray("/tmp/\xff\xfe\0", 8)) << Status::Invalid << QStringList{};
        QTest::newRow("unterminated path") << frame("/a") << Status::Invalid << QStringList{};
        QTest::newRow("bytes after the frame") << frame(pathsBody({"/a"})) + "x" << Status::Invalid << QStringList{};
        // Refused from its header, before any of its body is read.
        QTest::newRow("too long") << frame({}, quint32(kMaxHandOverBytes)) << Status::Invalid << QStringList{};
        QTest::newRow("path too long") << frame(pathsBody({"/" + QString(kMaxHandOverPathBytes, u'a')})) << Status::Invalid
                                       << QStringList{};
        QTest::newRow("too many paths") << frame(pathsBody(QStringList(kMaxHandOverPaths + 1, "/p"))) << Status::Invalid
                                        << QStringList{};
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Status, status);
        QFETCH(QStringList, paths);
        const HandOverDecoding decoded = decodeHandOver(bytes);
        QCOMPARE(decoded.status, status);
        QCOMPARE(decoded.paths, paths);
        QCOMPARE(decoded.error.isEmpty(), status != Status::Invalid);
    }

    // A second start hands its paths to the first over the socket; a stale
    // socket file left by a crash is taken over, a live one is not.
    void handsOverToTheRunningServer()
    {
        QCOMPARE(handOverScanPaths(m_socketPath, {"/a"}), HandOver::NoInstance);
        {
            QFile stale(m_socketPath);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        InstanceServer server;
        QVERIFY2(server.listen(m_socketPath), qPrintable(server.errorString()));
        // A second server finds the claim taken, whether or not the first
        // listens yet; the first one's socket stays as it is.
        InstanceServer second;
        QVERIFY(!second.listen(m_socketPath));
        QVERIFY(second.anotherServes());

        // A client that comes before the receiver is set waits for it.
        QList<QStringList> received;
        const QStringList paths{"/home/u/Downloads", "/home/u/new\nline.exe"};
        auto handOver = QtConcurrent::run([this, paths] { return handOverScanPaths(m_socketPath, paths); });
        QTest::qWait(200);
        QVERIFY(!handOver.isFinished());
        bool taking = true;
        server.setReceiver([&](const QStringList &got) {
            received.append(got);
            return taking;
        });
        QTRY_VERIFY(handOver.isFinished());
        QCOMPARE(handOver.result(), HandOver::Delivered);
        QCOMPARE(received, QList<QStringList>{paths});

        // Paths the codec refuses never leave the client.
        auto refused = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"relative"}); });
        QTRY_VERIFY(refused.isFinished());
        QCOMPARE(refused.result(), HandOver::Failed);
        QCOMPARE(received.size(), 1);

        // Paths the app cannot take: the client hears it.
        taking = false;
        auto declined = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"/b"}); });
        QTRY_VERIFY(declined.isFinished());
        QCOMPARE(declined.result(), HandOver::Failed);
        QCOMPARE(received.size(), 2);
    }

    // The claim goes with the server that held it: the next one takes it and
    // replaces the socket file left behind.
    void claimPassesOnWhenTheServerEnds()
    {
        {
            InstanceServer first;
            QVERIFY2(first.listen(m_socketPath), qPrintable(first.errorString()));
        }
        InstanceServer next;
        QVERIFY2(next.listen(m_socketPath), qPrintable(next.errorString()));
        QList<QStringList> received;
        next.setReceiver([&](const QStringList &got) {
            received.append(got);
            return true;
        });
        auto handOver = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"/a"}); });
        QTRY_VERIFY(handOver.isFinished());
        QCOMPARE(handOver.result(), HandOver::Delivered);
        QCOMPARE(received, QList<QStringList>{QStringList{"/a"}});
    }

    // A start that finds the claim taken waits for the holder to listen,
    // within its time, when told to: the holder may be starting this moment.
    void clientWaitsForAListenerThatComes()
    {
        auto handOver = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"/a"}, 3000ms, true); });
        QTest::qWait(300);
        QVERIFY(!handOver.isFinished());
        InstanceServer server;
        QVERIFY2(server.listen(m_socketPath), qPrintable(server.errorString()));
        server.setReceiver([](const QStringList &) { return true; });
        QTRY_VERIFY(handOver.isFinished());
        QCOMPARE(handOver.result(), HandOver::Delivered);
        // Without waiting, nobody there is nobody there.
        QCOMPARE(handOverScanPaths(m_socketPath + "-none", {"/a"}, 3000ms), HandOver::NoInstance);
    }

    // A client that says nothing, or too much, holds nobody up: the server
    // serves others meanwhile, cuts the silent one off and refuses the other
    // from its header.
    void hostileClientsHoldNobodyUp()
    {
        InstanceServer server;
        QVERIFY2(server.listen(m_socketPath), qPrintable(server.errorString()));
        QList<QStringList> received;
        server.setReceiver([&](const QStringList &got) {
            received.append(got);
            return true;
        });

        QLocalSocket silent;
        silent.connectToServer(m_socketPath);
        QVERIFY(silent.waitForConnected(1000));
        silent.write(QByteArray(kHandOverMagic, kHandOverMagicSize));
        QTRY_COMPARE(server.clientCount(), 1);

        QLocalSocket greedy;
        greedy.connectToServer(m_socketPath);
        QVERIFY(greedy.waitForConnected(1000));
        greedy.write(frame({}, quint32(kMaxHandOverBytes)));
        QTRY_COMPARE(greedy.bytesAvailable(), 1);
        QCOMPARE(greedy.read(1), QByteArray(1, kHandOverRejected));

        auto handOver = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"/a"}); });
        QTRY_VERIFY(handOver.isFinished());
        QCOMPARE(handOver.result(), HandOver::Delivered);
        QCOMPARE(received.size(), 1);

        QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, int((kHandOverTimeout + 1s).count()));
        QTRY_COMPARE(server.clientCount(), 0);
    }

    // The second start does not wait for ever on a running app that hangs.
    void clientGivesUpOnASilentServer()
    {
        QLocalServer hung;
        QVERIFY(hung.listen(m_socketPath));
        auto handOver = QtConcurrent::run([this] { return handOverScanPaths(m_socketPath, {"/a"}, 300ms); });
        QTRY_VERIFY_WITH_TIMEOUT(handOver.isFinished(), 3000);
        QCOMPARE(handOver.result(), HandOver::Failed);
    }

private:
    QTemporaryDir m_folder;
    QString m_socketPath;
};

QTEST_MAIN(InstanceChannelTest)
#include "tst_instance_channel.moc"
