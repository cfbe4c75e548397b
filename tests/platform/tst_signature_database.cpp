// The signature database's facts, read from headers and files that the test
// writes: the header reader over good and bad headers, and a folder's facts
// with special files, older copies and many files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "platform/freshclam_update.h"
#include "platform/signature_database.h"

using namespace ostrel::platform;
using HeaderState = DatabaseHeader::State;

namespace {

// The tests pass this moment in where the code needs the present time, so ages and future dates
// come out the same on any day.
constexpr qint64 kNow = 1'797'000'000; // 2026-12-11

// A header as the engine's tools write it: the fields, padded with spaces to 512 bytes.
QByteArray header(const QByteArray &fields)
{
    QByteArray text = "ClamAV-VDB:" + fields;
    // Text already past 512 bytes gets no padding and is not cut here; the oversized row relies on
    // that.
    if (text.size() < kDatabaseHeaderSize)
        text += QByteArray(kDatabaseHeaderSize - text.size(), ' ');
    return text;
}

// Builds the eight colon-separated fields, with the build time last, in seconds since 1970. The
// date text in front is fixed and does not follow `buildTime`, so a row that changes the time
// changes only the last field. The hour is written 08-00 because a colon there would split the
// date into two fields.
QByteArray validFields(unsigned version, qint64 buildTime, qint64 signatures = 1200)
{
    return "11 Dec 2026 08-00 +0000:" + QByteArray::number(version) + ':' + QByteArray::number(signatures)
           + ":216:0123456789abcdef0123456789abcdef:X:tester:" + QByteArray::number(buildTime);
}

void writeFile(const QString &path, const QByteArray &content)
{
    // The file is flushed and closed when `file` goes out of scope, so the content is on disk
    // before the caller reads the folder.
    QFile file(path);
    // A failed check here leaves only this helper. The test is marked as failed, but the calling
    // slot runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// Returns a pointer into `facts.files`, so `facts` must outlive it and its list must not change
// meanwhile. A name that is not listed gives null.
const DatabaseFile *fileNamed(const DatabaseFacts &facts, const QString &name)
{
    for (const DatabaseFile &file : facts.files) {
        if (file.name == name)
            return &file;
    }
    return nullptr;
}

} // namespace

// Each slot takes its input from a table, from literals or from a temporary folder of its own, so
// the slots share no state and can run alone or in another order.
class TestSignatureDatabase : public QObject
{
    Q_OBJECT

private slots:
    void headers_data();
    void headers();
    void folderFacts();
    void olderCopiesAndSpecialFilesAreLeftOut();
    void folderOfManyTinyFiles();
    void missingAndEmptyFolders();
    void freshclamRuns_data();
    void freshclamRuns();
    void freshclamConfigRefusesLineBreaks();
};

// Rows that expect neither Valid nor FutureDated carry zeros in the last three columns. These are
// mere fillers: headers() does not compare them.
void TestSignatureDatabase::headers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<uint>("version");
    QTest::addColumn<qint64>("signatures");
    QTest::addColumn<qint64>("buildTime");

    const qint64 built = kNow - 2 * 86400;
    QTest::newRow("valid") << header(validFields(27000, built)) << int(HeaderState::Valid) << 27000u << qint64(1200) << built;
    // The 4096 bytes after the header must not affect the result: only the first 512 bytes are
    // header.
    QTest::newRow("valid, followed by the database")
        << header(validFields(5, built)) + QByteArray(4096, '\x1f') << int(HeaderState::Valid) << 5u << qint64(1200) << built;
    // 3000 seconds are 50 minutes, within what the reader accepts as clock difference. The next
    // row lies 30 days ahead and is refused as current, yet its fields are still read and
    // compared.
    QTest::newRow("an hour ahead still counts as now")
        << header(validFields(5, kNow + 3000)) << int(HeaderState::Valid) << 5u << qint64(1200) << kNow + 3000;
    QTest::newRow("future-dated") << header(validFields(5, kNow + 30 * 86400)) << int(HeaderState::FutureDated) << 5u
                                  << qint64(1200) << kNow + 30 * 86400;
    // No bytes at all means NotDatabase, while a short piece that begins like a header means
    // Truncated, as the next two rows show.
    QTest::newRow("empty file") << QByteArray() << int(HeaderState::NotDatabase) << 0u << qint64(0) << qint64(0);
    QTest::newRow("truncated header") << header(validFields(5, built)).left(300) << int(HeaderState::Truncated) << 0u
                                      << qint64(0) << qint64(0);
    // These 8 bytes agree with the first 8 of the 11-byte magic, so the file counts as cut off and
    // not as foreign.
    QTest::newRow("truncated in the magic") << QByteArray("ClamAV-V") << int(HeaderState::Truncated) << 0u << qint64(0)
                                            << qint64(0);
    // 600 bytes are enough for a whole header, so it is the wrong magic that decides here, not the
    // length.
    QTest::newRow("not a database") << QByteArray(600, 'a') << int(HeaderState::NotDatabase) << 0u << qint64(0) << qint64(0);
    // The text is 699 bytes long: 11 of magic, 87 of fields, a colon and 600 times x. Cut to 612,
    // it still has an x at byte 512, so the fields run past the header's end.
    QTest::newRow("oversized: no padding left")
        << header(validFields(5, built) + ':' + QByteArray(600, 'x')).left(kDatabaseHeaderSize + 100)
        << int(HeaderState::Oversized) << 0u << qint64(0) << qint64(0);
    QTest::newRow("non-numeric version") << header("11 Dec 2026:abc:1200:216:md5:X:tester:1797000000")
                                         << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    QTest::newRow("non-numeric build time") << header("11 Dec 2026:5:1200:216:md5:X:tester:soon")
                                            << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    QTest::newRow("negative signatures") << header("11 Dec 2026:5:-3:216:md5:X:tester:1797000000")
                                         << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    // 2^40 is 1,099,511,627,776, which fits a qint64 easily. The refusal therefore has to come
    // from a limit on the count, not from a failed conversion.
    QTest::newRow("2^40 signatures") << header(validFields(5, built, qint64(1) << 40)) << int(HeaderState::Damaged) << 0u
                                     << qint64(0) << qint64(0);
    // 4294967296 is 2^32, one more than `validFields` can take as an unsigned version. The row is
    // built with version 0 and the text ":0:", which occurs once, is replaced afterwards. Cut to
    // 32 bits, the number would pass as version 0.
    QTest::newRow("version past 32 bits") << header(validFields(0, built).replace(":0:", ":4294967296:"))
                                          << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    // Seven fields instead of eight: the build time at the end is missing.
    QTest::newRow("fields missing (old format)") << header("11 Dec 2026:5:1200:216:md5:X:tester")
                                                 << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    QTest::newRow("a line break inside") << header("11 Dec 2026:5:1200\n:216:md5:X:tester:1797000000")
                                         << int(HeaderState::Damaged) << 0u << qint64(0) << qint64(0);
    // Zero is a readable number, but it is not accepted as a build time.
    QTest::newRow("build time zero") << header(validFields(5, 0)) << int(HeaderState::Damaged) << 0u << qint64(0)
                                     << qint64(0);
}

void TestSignatureDatabase::headers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    const DatabaseHeader parsed = parseDatabaseHeader(bytes, kNow);
    QCOMPARE(int(parsed.state), state);
    // A future-dated header is readable, so its fields must be right too. For the other states
    // only the state itself is checked.
    if (parsed.state == HeaderState::Valid || parsed.state == HeaderState::FutureDated) {
        QTEST(parsed.version, "version");
        QTEST(parsed.signatures, "signatures");
        QTEST(parsed.buildTime, "buildTime");
    }
}

// Puts each kind of entry side by side in one folder and reads it once: official databases, a cut
// one, local signature files, a FIFO, a symbolic link and an unrelated text file.
void TestSignatureDatabase::folderFacts()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.path();
    writeFile(path + "/main.cvd", header(validFields(62, kNow - 40 * 86400, 6'500'000)) + QByteArray(100, 'z'));
    writeFile(path + "/daily.cld", header(validFields(27100, kNow - 3 * 86400, 2'000'000)));
    // 90 days ahead makes this the latest build time in the folder, so it would win as
    // `newestBuild` if future dates counted.
    writeFile(path + "/bytecode.cvd", header(validFields(335, kNow + 90 * 86400)));
    // The magic and fields take 98 bytes, so all of them survive the cut to 100. The file must
    // still be Truncated, and its build time, `kNow`, must not become the newest.
    writeFile(path + "/broken.cud", header(validFields(1, kNow)).left(100));
    writeFile(path + "/local.hdb", "a:1:One\nb:2:Two\nc:3:Three\n");
    writeFile(path + "/local.ndb", "Sig:0:*:41\nSig2:0:*:42"); // no line break at the end
    writeFile(path + "/notes.txt", "not a database\n");
    // Opening a FIFO for reading normally blocks until a writer appears. A reader that opened this
    // one would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(path + "/safebrowsing.cvd").constData(), 0600), 0);
    // The link's target is an ordinary signature file in the same folder, yet the link must be
    // reported as special and not followed.
    QVERIFY(QFile::link(path + "/local.hdb", path + "/linked.hdb"));

    const DatabaseFacts facts = readDatabaseFacts(path, kNow);
    QCOMPARE(facts.state, DatabaseFacts::State::Ready);
    QCOMPARE(facts.folder, path);
    QVERIFY(!facts.engineVersion.isEmpty());
    // The eight are the three readable official files, the cut one, two local files, the FIFO and
    // the link. The cast gives both sides of the comparison the same type.
    QCOMPARE(facts.files.size(), qsizetype(8)); // notes.txt is no signature file
    QVERIFY(!fileNamed(facts, "notes.txt"));

    const DatabaseFile *daily = fileNamed(facts, "daily.cld");
    // Stops the slot on null, before the next lines use the pointer.
    QVERIFY(daily);
    QCOMPARE(daily->kind, DatabaseFile::Kind::Official);
    QCOMPARE(daily->header.version, 27100u);
    QCOMPARE(daily->header.signatures, qint64(2'000'000));
    QCOMPARE(fileNamed(facts, "main.cvd")->header.signatures, qint64(6'500'000));
    QCOMPARE(fileNamed(facts, "bytecode.cvd")->header.state, HeaderState::FutureDated);
    QCOMPARE(fileNamed(facts, "broken.cud")->header.state, HeaderState::Truncated);
    QCOMPARE(fileNamed(facts, "safebrowsing.cvd")->kind, DatabaseFile::Kind::Special); // a FIFO, never opened
    QCOMPARE(fileNamed(facts, "linked.hdb")->kind, DatabaseFile::Kind::Special);
    // Here the three line breaks give three lines. local.ndb has one break and text after it, and
    // that unfinished last line counts as well, which makes two.
    QCOMPARE(fileNamed(facts, "local.hdb")->lines, qint64(3));
    QCOMPARE(fileNamed(facts, "local.ndb")->lines, qint64(2));
    // The age comes from the newest valid build time; a future one does not count.
    QCOMPARE(facts.newestBuild, std::optional<qint64>(kNow - 3 * 86400));
}

void TestSignatureDatabase::olderCopiesAndSpecialFilesAreLeftOut()
{
    QTemporaryDir folder;
    const QString path = folder.path();
    // Two copies of the same database, told apart by the extension. The .cld has the higher
    // version and is 29 days younger, so both signs point to the .cvd as the older one.
    writeFile(path + "/daily.cvd", header(validFields(26900, kNow - 30 * 86400)));
    writeFile(path + "/daily.cld", header(validFields(27100, kNow - 86400)));
    writeFile(path + "/local.hdb", "a:1:One\n");
    writeFile(path + "/local.ign2", "One\n");

    DatabaseFacts facts = readDatabaseFacts(path, kNow);
    QVERIFY(fileNamed(facts, "daily.cvd")->superseded);
    QVERIFY(!fileNamed(facts, "daily.cld")->superseded);
    DatabaseSelection selection = selectDatabaseFiles(path, kNow);
    QCOMPARE(selection.state, DatabaseFacts::State::Ready);
    QVERIFY(!selection.wholeFolder);
    // Ignore lists first, the older daily.cvd left out.
    QCOMPARE(selection.names, (QList<QByteArray>{"local.ign2", "daily.cld", "local.hdb"}));

    // With the older copy gone nothing has to be left out, and the folder can be taken as a whole.
    // The second call finds this out by itself, since the selection is made from the folder's
    // present content.
    QVERIFY(QFile::remove(path + "/daily.cvd"));
    selection = selectDatabaseFiles(path, kNow);
    QVERIFY(selection.wholeFolder);

    // A special file brings the list of names back, because taking the whole folder would include
    // the FIFO.
    QCOMPARE(::mkfifo(QFile::encodeName(path + "/main.cvd").constData(), 0600), 0);
    selection = selectDatabaseFiles(path, kNow);
    QVERIFY(!selection.wholeFolder);
    QVERIFY(!selection.names.contains("main.cvd"));
}

void TestSignatureDatabase::folderOfManyTinyFiles()
{
    QTemporaryDir folder;
    const QString path = folder.path();
    // Must stay above `kMaxListedFiles`, or the two counts checked below cannot come out.
    constexpr int kFiles = 10'000;
    for (int i = 0; i < kFiles; ++i)
        writeFile(path + QStringLiteral("/tiny%1.hdb").arg(i, 5, 10, QLatin1Char('0')), "a:1:A\n");
    const DatabaseFacts facts = readDatabaseFacts(path, kNow);
    QCOMPARE(facts.state, DatabaseFacts::State::Ready);
    // The list stops at its limit, and the rest are only counted: listed and unlisted together
    // give the 10,000 files written.
    QCOMPARE(facts.files.size(), qsizetype(kMaxListedFiles));
    QCOMPARE(facts.unlistedFiles, kFiles - kMaxListedFiles);
    // Local .hdb files have no header and so no build time; the value stays unset instead of
    // becoming zero.
    QVERIFY(!facts.newestBuild);
}

void TestSignatureDatabase::missingAndEmptyFolders()
{
    QTemporaryDir folder;
    QCOMPARE(readDatabaseFacts(folder.path() + "/nothing", kNow).state, DatabaseFacts::State::Missing);
    // Has to come before the next write, which ends the folder's emptiness.
    QCOMPARE(readDatabaseFacts(folder.path(), kNow).state, DatabaseFacts::State::Empty);
    writeFile(folder.path() + "/file.cvd", header(validFields(1, kNow)));
    // A file where the folder should be.
    QCOMPARE(readDatabaseFacts(folder.path() + "/file.cvd", kNow).state, DatabaseFacts::State::Unreadable);
}

// Six rows share exit code 11 and expect five different failures, so the text must decide there.
// Code 52 with no output shows that the code alone is used when the text says nothing.
void TestSignatureDatabase::freshclamRuns_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("failure");
    QTest::newRow("updated") << 0 << QByteArray("daily.cld updated (version: 27100, sigs: 2000000)\n") << int(UpdateFailure::None);
    QTest::newRow("up to date") << 0 << QByteArray("daily.cld database is up-to-date (version: 27100)\n")
                                << int(UpdateFailure::None);
    // freshclam ends with 0 while a mirror's cool-down holds it back.
    QTest::newRow("cool-down, exit 0") << 0 << QByteArray("WARNING: You are still on cool-down until after: 2026-12-18\n")
                                       << int(UpdateFailure::RateLimited);
    QTest::newRow("429") << 11 << QByteArray("FreshClam received error code 429 from the ClamAV Content Delivery Network\n")
                         << int(UpdateFailure::RateLimited);
    QTest::newRow("not found") << 11 << QByteArray("WARNING: remote_cvdhead: file not found: http://127.0.0.1:1/daily.cvd\n")
                               << int(UpdateFailure::Refused);
    QTest::newRow("no server") << 11 << QByteArray("ERROR: Download failed (7) ERROR:  Message: Couldn't connect to server\n")
                               << int(UpdateFailure::NoNetwork);
    QTest::newRow("connection problem by code") << 52 << QByteArray() << int(UpdateFailure::NoNetwork);
    QTest::newRow("partial") << 11 << QByteArray("Download failed (18) ERROR:  Message: Transferred a partial file\n")
                             << int(UpdateFailure::Interrupted);
    QTest::newRow("garbage") << 11 << QByteArray("ERROR: remote_cvdhead: Malformed CVD header (bad chars)\n")
                             << int(UpdateFailure::Damaged);
    QTest::newRow("disk full") << 55 << QByteArray("ERROR: Can't write to /x/daily.cld: No space left on device\n")
                               << int(UpdateFailure::DiskFull);
    // The stray bytes become replacement characters in `fromUtf8`, and the readable remainder
    // matches no known message. The next row has such bytes around a known message, which must
    // still be found.
    QTest::newRow("invalid UTF-8, unknown text") << 62 << QByteArray("\xff\xfe\xc3 Fehler beim Aktualisieren\n")
                                                 << int(UpdateFailure::Other);
    // The literal is split because a hex escape takes in every hex digit after it: the C of
    // "Connection" would become part of \xfe.
    QTest::newRow("invalid UTF-8 around a known text") << 11 << QByteArray("\xff\xfe" "Connection refused\xc3\n")
                                                       << int(UpdateFailure::NoNetwork);
}

void TestSignatureDatabase::freshclamRuns()
{
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QTEST(int(classifyFreshclamRun(exitCode, false, QString::fromUtf8(output))), "failure");
    // Each row runs a second time with the flag set. NotStarted must then win over whatever the
    // exit code and output say, even over a code of 0.
    QCOMPARE(classifyFreshclamRun(exitCode, true, QString::fromUtf8(output)), UpdateFailure::NotStarted);
}

void TestSignatureDatabase::freshclamConfigRefusesLineBreaks()
{
    const auto config = freshclamConfig({.databaseFolder = "/data/ostrel/signatures.staging",
                                         .mirror = "database.clamav.net", .owner = "alice"});
    QVERIFY(config);
    // The line break in the expected text shows that nothing follows the value on its line.
    QVERIFY(config->contains("DatabaseDirectory /data/ostrel/signatures.staging\n"));
    QVERIFY(config->contains("DatabaseMirror database.clamav.net\n"));
    QVERIFY(config->contains("DatabaseOwner alice\n"));
    // Written as it is, this folder would end its line early and add a PrivateMirror directive.
    // The whole configuration is refused, not just the value; a lone carriage return and a double
    // quote get the same answer below.
    QVERIFY(!freshclamConfig({.databaseFolder = "/data\nPrivateMirror evil.example", .mirror = "m", .owner = {}}));
    QVERIFY(!freshclamConfig({.databaseFolder = "/data", .mirror = "m\rX", .owner = {}}));
    QVERIFY(!freshclamConfig({.databaseFolder = "/data", .mirror = "m", .owner = "a\"b"}));
}

QTEST_GUILESS_MAIN(TestSignatureDatabase)
#include "tst_signature_database.moc"
