// The scanner daemon's replies, version line and configuration, read by
// plain functions: tables of what the daemon says and of what a socket that
// is not the daemon may say instead.
#include <QtTest>

#include "platform/clamd_client.h"

using namespace ostrel::platform;
using Kind = ClamdReply::Kind;

// The slots come in pairs, a table and the test that reads it, one pair per parsing function. The
// parsers get plain byte arrays, so no daemon or socket is needed. A new pair must be declared
// here as private slots, or Qt Test will not find it.
class TestClamdProtocol : public QObject
{
    Q_OBJECT

private slots:
    void scanReplies_data();
    void scanReplies();
    void sessionReplies_data();
    void sessionReplies();
    void versions_data();
    void versions();
    void configurations_data();
    void configurations();
};

void TestClamdProtocol::scanReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Stored as int, so the enum needs no support from Qt's type system and a mismatch prints as a
    // number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("message"); // a part of it

    QTest::newRow("clean") << QByteArray("fd[11]: OK") << int(Kind::Clean) << "" << "";
    QTest::newRow("found") << QByteArray("fd[9]: Win.Test.EICAR_HDB-1 FOUND") << int(Kind::Found)
                           << "Win.Test.EICAR_HDB-1" << "";
    // The name runs from the end of the descriptor prefix to the closing FOUND. Splitting at the
    // last colon would leave only "CVE-2010-188".
    QTest::newRow("found, name with a colon") << QByteArray("fd[9]: Pdf.Exploit:CVE-2010-188 FOUND")
                                              << int(Kind::Found) << "Pdf.Exploit:CVE-2010-188" << "";
    // The reply ends in FOUND, yet the result is Partly: the signature stays empty and the alert's
    // name moves to the message.
    QTest::newRow("a limit's alert is not a threat")
        << QByteArray("fd[9]: Heuristics.Limits.Exceeded.MaxFileSize FOUND") << int(Kind::Partly) << ""
        << "Heuristics.Limits.Exceeded.MaxFileSize";
    QTest::newRow("size limit error") << QByteArray("INSTREAM size limit exceeded. ERROR") << int(Kind::Partly) << ""
                                      << "size limit exceeded";
    // The size limit is recognised in any case and with or without a descriptor in front; other
    // errors, such as the next row, become Failed.
    QTest::newRow("size limit error, other case") << QByteArray("fd[9]: Size limit exceeded ERROR") << int(Kind::Partly)
                                                  << "" << "Size limit exceeded";
    QTest::newRow("access error") << QByteArray("fd[9]: Access denied. ERROR") << int(Kind::Failed) << ""
                                  << "Access denied.";
    QTest::newRow("error without a descriptor") << QByteArray("No file descriptor received. ERROR")
                                                << int(Kind::Failed) << "" << "No file descriptor received.";
    // With no text before ERROR the message must still say something, so a general sentence takes
    // its place.
    QTest::newRow("bare ERROR") << QByteArray(" ERROR") << int(Kind::Failed) << "" << "reported an error";
    // Not the protocol: never read as clean.
    QTest::newRow("empty") << QByteArray() << int(Kind::Unexpected) << "" << "unexpected answer";
    // The verdict must be the whole rest of the reply. Matching only its beginning would read this
    // row and the next one as clean.
    QTest::newRow("OK inside other text") << QByteArray("fd[9]: OKAY") << int(Kind::Unexpected) << "" << "OKAY";
    QTest::newRow("OK with trailing text") << QByteArray("fd[9]: OK but not really") << int(Kind::Unexpected) << ""
                                           << "unexpected";
    QTest::newRow("FOUND without a name") << QByteArray("fd[9]: FOUND") << int(Kind::Unexpected) << "" << "FOUND";
    QTest::newRow("a greeting") << QByteArray("220 mail.example ESMTP") << int(Kind::Unexpected) << "" << "220 mail";
    // The literal is split because a hex escape takes in every hex digit that follows, and B, a
    // and d are all hex digits. The two invalid bytes and each control byte become one replacement
    // character apiece; the rest of the escape sequence stays as ordinary text.
    QTest::newRow("invalid UTF-8 and control bytes")
        << QByteArray("fd[9]: \xff\xfe\x01" "Bad\x1b" "[31m FOUND") << int(Kind::Found) << "\ufffd\ufffd\ufffdBad\ufffd[31m"
        << "";
    // 3000 characters are cut to 120 plus an ellipsis, so a reply cannot flood the display.
    QTest::newRow("a huge name is cut short") << QByteArray("fd[9]: " + QByteArray(3000, 'A') + " FOUND")
                                              << int(Kind::Found) << QString(120, 'A') + QStringLiteral("\u2026") << "";
}

void TestClamdProtocol::scanReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, kind);
    QFETCH(QString, signature);
    QFETCH(QString, message);
    const ClamdReply parsed = parseClamdScanReply(reply);
    QCOMPARE(int(parsed.kind), kind);
    QCOMPARE(parsed.signature, signature);
    // Only a part is compared, and an empty expected text is contained in any message, so rows
    // with "" do not check the message.
    QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
    // What comes from the socket is shown as printable text only.
    for (const QChar c : parsed.message + parsed.signature)
        QVERIFY(c.isPrint());
}

void TestClamdProtocol::sessionReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint64>("id");
    QTest::addColumn<bool>("carried");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("its own") << QByteArray("3: fd[9]: OK") << quint64(3) << true << QByteArray("fd[9]: OK");
    QTest::newRow("another command's") << QByteArray("2: fd[9]: OK") << quint64(3) << false << QByteArray();
    // The number must match as a whole up to its colon; comparing only the first digit would
    // accept 31 as 3.
    QTest::newRow("a longer number") << QByteArray("31: fd[9]: OK") << quint64(3) << false << QByteArray();
    QTest::newRow("no number") << QByteArray("fd[9]: OK") << quint64(1) << false << QByteArray();
}

void TestClamdProtocol::sessionReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint64, id);
    QFETCH(bool, carried);
    QFETCH(QByteArray, body);
    // A view owns no bytes. The reply stays alive until the end of the test, so the view can be
    // copied and compared below.
    const std::optional<QByteArrayView> parsed = sessionReplyBody(reply, id);
    QCOMPARE(parsed.has_value(), carried);
    if (parsed)
        QCOMPARE(parsed->toByteArray(), body);
}

void TestClamdProtocol::versions_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<qint64>("database"); // -1: none
    QTest::addColumn<QString>("time");    // local time, ISO; empty: none
    QTest::newRow("official database") << QByteArray("ClamAV 1.4.6/27123/Thu Dec 17 09:27:02 2026") << true << "1.4.6"
                                       << qint64(27123) << "2026-12-17T09:27:02";
    // A one-digit day is padded with a second space, so a parser that expects single spaces would
    // lose this date.
    QTest::newRow("a one-digit day") << QByteArray("ClamAV 1.4.6/27000/Mon Dec  7 01:02:03 2026") << true << "1.4.6"
                                     << qint64(27000) << "2026-12-07T01:02:03";
    // Engine, database number and date are separated by slashes. With the engine alone the reply
    // is still valid, and the other two are left unset.
    QTest::newRow("own database only") << QByteArray("ClamAV 1.4.6") << true << "1.4.6" << qint64(-1) << "";
    // A date that cannot be read costs only the time; the engine and the database number are kept.
    QTest::newRow("unreadable date") << QByteArray("ClamAV 1.0.0/12/yesterday") << true << "1.0.0" << qint64(12) << "";
    QTest::newRow("not clamd") << QByteArray("PONG") << false << "" << qint64(-1) << "";
    QTest::newRow("no version") << QByteArray("ClamAV ") << false << "" << qint64(-1) << "";
}

void TestClamdProtocol::versions()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QString, engine);
    QFETCH(qint64, database);
    QFETCH(QString, time);
    const std::optional<ClamdVersion> version = parseClamdVersion(reply);
    QCOMPARE(version.has_value(), valid);
    // Rows for rejected replies end here, since reading from an empty optional is undefined
    // behaviour.
    if (!version)
        return;
    QCOMPARE(version->engine, engine);
    QCOMPARE(version->databaseVersion.value_or(-1), database);
    QCOMPARE(version->databaseTime.has_value(), !time.isEmpty());
    // The reply names no time zone. It is expected to be read as local time and is turned back
    // into local time here, so the rows do not depend on the machine's zone.
    if (version->databaseTime)
        QCOMPARE(QDateTime::fromSecsSinceEpoch(*version->databaseTime).toString(Qt::ISODate), time);
}

void TestClamdProtocol::configurations_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("socket");
    QTest::addColumn<qint64>("maxFileSize");
    const qint64 mb = 1024 * 1024;
    QTest::newRow("Debian's") << QByteArray("#Automatically Generated\nLocalSocket /var/run/clamav/clamd.ctl\n"
                                            "FixStaleSocket true\nMaxFileSize 25M\nPCREMaxFileSize 25M\n")
                              << "/var/run/clamav/clamd.ctl" << 25 * mb;
    // Blanks around the option and its value are ignored, and a lower-case k counts 1024 bytes:
    // 512k is 524288.
    QTest::newRow("tabs, spaces, kilobytes") << QByteArray("  LocalSocket\t/run/c.sock  \nMaxFileSize 512k\n")
                                             << "/run/c.sock" << qint64(512 * 1024);
    QTest::newRow("commented out") << QByteArray("#LocalSocket /tmp/clamd.socket\n# MaxFileSize 1M\n") << ""
                                   << kClamdDefaultMaxFileSize;
    // Option names must match in full. Comparing only the beginning would take "Group clamav" or
    // "Mode 666" for the socket path.
    QTest::newRow("a longer option's name") << QByteArray("LocalSocketGroup clamav\nLocalSocketMode 666\n") << ""
                                            << kClamdDefaultMaxFileSize;
    QTest::newRow("unreadable size keeps the default") << QByteArray("MaxFileSize lots\n") << ""
                                                        << kClamdDefaultMaxFileSize;
    // Zero is a setting of its own and must come through as 0, not be replaced by the default.
    QTest::newRow("no limit") << QByteArray("MaxFileSize 0\n") << "" << qint64(0);
    // The length is given because the text starts with a zero byte: without it the constructor
    // would stop there and test an empty array. The 16 counts three junk bytes, a space, the
    // eleven letters and the newline.
    QTest::newRow("binary junk") << QByteArray("\x00\x01\xff LocalSocket\n", 16) << "" << kClamdDefaultMaxFileSize;
}

void TestClamdProtocol::configurations()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, socket);
    QFETCH(qint64, maxFileSize);
    // The parser returns a configuration for any input, so junk shows up as an empty socket path
    // and the default size, not as an error.
    const ClamdConfig config = parseClamdConfig(text);
    QCOMPARE(config.localSocket, socket);
    QCOMPARE(config.maxFileSize, maxFileSize);
}

QTEST_GUILESS_MAIN(TestClamdProtocol)
#include "tst_clamd_protocol.moc"
