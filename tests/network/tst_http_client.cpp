// The HTTP client against a real server on 127.0.0.1: bodies are counted as
// they arrive, the limit covers the whole response, and under test only
// loopback hosts are reached.
#include <QGuiApplication>
#include <QTest>
#include <QThread>

#include "loopback_http_server.h"
#include "network/network_settings.h"
#include "platform/host_resolver.h"
#include "platform/http_client.h"
#include "platform/loopback_guard.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace std::chrono_literals;
using Route = testing::LoopbackHttpServer::Route;

namespace {

// Turns the callback-style get() into a call that returns the answer: the wait runs the event loop
// until the callback has filled `answer`. Each call makes a client of its own, so no connection or
// state passes from one request to the next.
platform::HttpResponse fetch(const QUrl &url, std::chrono::milliseconds limit)
{
    platform::NetworkHttpClient client;
    std::optional<platform::HttpResponse> answer;
    client.get(url, limit, [&](const platform::HttpResponse &response) { answer = response; });
    // The wait gives up after ten seconds whatever `limit` is, and the caller then gets status 0
    // with an error text instead of a hang.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10'000))
        return {0, 0, "test: no answer"};
    return *answer;
}

} // namespace

// Qt Test runs the private slots one after another, and a slot named `x_data` supplies the rows
// for `x`. Each test makes its own server or resolver, so only the process setup of initTestCase()
// is shared.
class HttpClientTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
        // When this fails in initTestCase(), Qt Test runs none of the other tests, so no request
        // is made without the restriction.
        QVERIFY(platform::isRestrictedToLoopback());
    }

    void answers_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<int>("status");
        // The exact count expected, or -1 where it depends on timing; answers() then only asks for
        // more than nothing and less than the whole body.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("completed");
        QTest::newRow("large body, counted in pieces") << Route{200, QByteArray(3'000'000, 'x')} << 200 << qint64(3'000'000) << true;
        QTest::newRow("404 is an answer") << Route{404, "missing"} << 404 << qint64(7) << true;
        QTest::newRow("500 is an answer") << Route{500, {}} << 500 << qint64(0) << true;
        // Never idle for long, but far from done when the limit passes.
        QTest::newRow("trickle past the limit") << Route{200, QByteArray(1'000, 'x'), Route::Trickle, 10ms} << 200 << qint64(-1) << false;
        // Half of the 1000 bytes is expected: what came before the stall is still counted, and
        // status 200 is kept, although the answer as a whole is not complete.
        QTest::newRow("stall past the limit") << Route{200, QByteArray(1'000, 'x'), Route::Stall} << 200 << qint64(500) << false;
        // Bodies are asked for unencoded; one encoded anyway is counted as received.
        const QByteArray deflated = qCompress(QByteArray(1 << 20, '\0')).mid(4); // zlib stream, no length prefix
        // A mebibyte of zeros shrinks to a small fraction of its size. The row expects the
        // compressed size, so a client that unpacked the body would report 1048576 and fail.
        QTest::newRow("small compressed body, large unpacked")
            << Route{200, deflated, Route::Answer, 50ms, "Content-Encoding: deflate\r\n"} << 200
            << qint64(deflated.size()) << true;
        // The text is 18 bytes long and is not a zlib stream. Since bytes are counted as received,
        // the false header must not turn the answer into a failure.
        QTest::newRow("body that does not decode")
            << Route{200, "not deflate at all", Route::Answer, 50ms, "Content-Encoding: deflate\r\n"} << 200
            << qint64(18) << true;
    }

    void answers()
    {
        QFETCH(Route, route);
        QFETCH(qint64, bytes);
        testing::LoopbackHttpServer server;
        server.route("/file", route);
        // The error text checked below names this limit in milliseconds, so the two change
        // together.
        const auto response = fetch(server.url("/file"), 500ms);
        QTEST(response.statusCode, "status");
        QTEST(response.completed(), "completed");
        if (bytes >= 0)
            QCOMPARE(response.bodyBytes, bytes);
        else
            QVERIFY(response.bodyBytes > 0 && response.bodyBytes < route.body.size());
        if (!response.completed())
            QCOMPARE(response.error, "no complete answer within 500 ms");
        // One request in each row, the timed-out ones included: the client must not try again by
        // itself.
        QCOMPARE(server.requestHeads().size(), 1);
        // Header names ignore case, hence toLower(); the leading line break ties the match to the
        // start of a header line.
        QVERIFY(server.requestHeads().constFirst().toLower().contains("\r\naccept-encoding: identity"));
    }

    void refusedConnectionFails()
    {
        // The server is there for its loopback URL, which passes the guard. Only the port is then
        // changed, so the failure comes from the connection and not from a refusal.
        testing::LoopbackHttpServer server;
        QUrl url = server.url("/file");
        url.setPort(1); // nothing listens there
        const auto response = fetch(url, 2s);
        QVERIFY(!response.completed());
        // No response head ever arrived, so there is no status to report.
        QCOMPARE(response.statusCode, 0);
    }

    // Under test the seams refuse anything but loopback, loudly, before any traffic.
    void nonLoopbackHostsAreRefused()
    {
        // This has to be registered before the request, and the test fails if the warning never
        // appears. The host lies in a range reserved for documentation.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to reach 192\\.0\\.2\\.1"));
        const auto response = fetch(QUrl("https://192.0.2.1/logo.png"), 2s);
        QVERIFY(!response.completed());
        // A timeout would leave the answer incomplete too; the word in the error shows that the
        // guard refused it.
        QVERIFY(response.error.contains("loopback"));

        platform::SystemHostResolver resolver(network::kLookupTimeLimit);
        std::optional<platform::HostLookup> lookup;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to reach www\\.example\\.org"));
        resolver.lookup("www.example.org", [&](const platform::HostLookup &answer) { lookup = answer; });
        QTRY_VERIFY(lookup.has_value());
        QVERIFY(lookup->addresses.isEmpty());
        QVERIFY(lookup->error.contains("loopback"));
    }

    // The system resolver answers for loopback names without the network.
    void resolvesLocalhost()
    {
        platform::SystemHostResolver resolver(network::kLookupTimeLimit);
        std::optional<platform::HostLookup> lookup;
        resolver.lookup("localhost", [&](const platform::HostLookup &answer) { lookup = answer; });
        QTRY_VERIFY(lookup.has_value());
        QVERIFY2(lookup->error.isEmpty(), qPrintable(lookup->error));
        QVERIFY(!lookup->addresses.isEmpty());
        QVERIFY(lookup->addresses.constFirst().isLoopback());
    }

    // An endless body is a sample: counting stops at the limit, and the answer
    // is complete long before the time limit.
    void endlessBodyStopsAtTheSampleLimit()
    {
        testing::LoopbackHttpServer server;
        server.route("/endless", Route{200, QByteArray(64 * 1024, 'x'), Route::Flood});
        // The 600 s limit is far beyond the ten seconds fetch() waits, so a completed answer here
        // can only come from the sample limit.
        const auto response = fetch(server.url("/endless"), 600s);
        QVERIFY2(response.completed(), qPrintable(response.error));
        QCOMPARE(response.statusCode, 200);
        // Equality, not "at least": whatever part of the last piece lies beyond the limit must not
        // be counted.
        QCOMPARE(response.bodyBytes, platform::NetworkHttpClient::kMaxBodyBytes);
    }

    // Neither value decides alone. Qt reports a 404 or 500 as an error even when the whole
    // response arrived, while a 200 with an error means that the body went wrong.
    void completeAnswers_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("complete");
        QTest::newRow("200") << QNetworkReply::NoError << 200 << true;
        QTest::newRow("404") << QNetworkReply::ContentNotFoundError << 404 << true;
        QTest::newRow("409") << QNetworkReply::ContentConflictError << 409 << true;
        QTest::newRow("500") << QNetworkReply::InternalServerError << 500 << true;
        QTest::newRow("503") << QNetworkReply::ServiceUnavailableError << 503 << true;
        QTest::newRow("no status at all") << QNetworkReply::NoError << 0 << false;
        QTest::newRow("200 whose body failed to decompress") << QNetworkReply::UnknownContentError << 200 << false;
        QTest::newRow("content error without a status") << QNetworkReply::UnknownContentError << 0 << false;
        QTest::newRow("200 cut off") << QNetworkReply::RemoteHostClosedError << 200 << false;
        QTest::newRow("200 aborted") << QNetworkReply::OperationCanceledError << 200 << false;
        QTest::newRow("refused") << QNetworkReply::ConnectionRefusedError << 0 << false;
    }

    void completeAnswers()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(int, status);
        QTEST(platform::isCompleteAnswer(error, status), "complete");
    }

    // Under test, every hop of a redirect is checked, not the first host only.
    void redirectsAreCheckedAtEveryHop()
    {
        testing::LoopbackHttpServer server;
        server.route("/file", Route{200, "ok"});
        // The target needs the server's own port, so this route is built from the URL of the
        // running server.
        server.route("/local", Route{302, {}, Route::Answer, 50ms, "Location: " + server.url("/file").toEncoded() + "\r\n"});
        server.route("/away", Route{302, {}, Route::Answer, 50ms, "Location: http://10.255.255.1/file\r\n"});

        const auto followed = fetch(server.url("/local"), 5s);
        QVERIFY2(followed.completed(), qPrintable(followed.error));
        QCOMPARE(followed.statusCode, 200);
        QCOMPARE(followed.bodyBytes, qint64(2));

        // The pattern names the redirect's target, not the first host, which shows that the second
        // hop was checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to reach 10\\.255\\.255\\.1"));
        const auto refused = fetch(server.url("/away"), 5s);
        QVERIFY(!refused.completed());
        QVERIFY(refused.error.contains("loopback"));
        // The exact list shows the order of the hops and that the refused redirect was not asked
        // for a second time.
        QCOMPARE(server.requests(), QStringList({"/local", "/file", "/away"}));
    }

    // A lookup fails once the time limit passes without an answer; an answer
    // within the limit is kept. The late answer is dropped.
    void lookupTimeLimit_data()
    {
        QTest::addColumn<int>("answerMs");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("timedOut");

        // Both rows leave a wide gap between answer and limit, 0 against 5000 ms and 1000 against
        // 50 ms, so that a slow machine does not swap the outcomes.
        QTest::newRow("answer within the limit") << 0 << 5000 << false;
        QTest::newRow("answer after the limit") << 1000 << 50 << true;
    }
    void lookupTimeLimit()
    {
        QFETCH(int, answerMs);
        QFETCH(int, limitMs);
        QFETCH(bool, timedOut);

        // The function given here stands in for the system's lookup: it sleeps for `answerMs` and
        // then returns a fixed loopback result.
        platform::SystemHostResolver resolver(std::chrono::milliseconds(limitMs), [answerMs](const QString &host) {
            QThread::msleep(answerMs);
            QHostInfo info;
            info.setHostName(host);
            info.setAddresses({QHostAddress(QHostAddress::LocalHost)});
            return info;
        });
        int answers = 0;
        std::optional<platform::HostLookup> lookup;
        resolver.lookup("localhost", [&](const platform::HostLookup &answer) {
            ++answers;
            lookup = answer;
        });
        QTRY_VERIFY(lookup.has_value());
        QCOMPARE(lookup->error.contains("timed out"), timedOut);
        // One flag decides both checks: a timed-out lookup has the error and no addresses, an
        // answer in time has addresses and no such error.
        QCOMPARE(lookup->addresses.isEmpty(), timedOut);
        // Waits until the sleeping function must have returned, 1100 ms in the second row, so that
        // a late second callback would show up in `answers`.
        QTest::qWait(answerMs + 100);
        QCOMPARE(answers, 1);
    }
};

// initTestCase() uses qGuiApp, which needs the application object this macro creates.
QTEST_MAIN(HttpClientTest)
#include "tst_http_client.moc"
