#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace ostrel::platform {

// One answered (or failed) GET. The body is counted as it arrives and never
// kept: `bodyBytes` is its length.
struct HttpResponse
{
    int statusCode = 0;  // the server's status code; 0 when no answer came
    qint64 bodyBytes = 0;
    QString error;       // set when no complete answer came (failure, time limit, refusal)
    bool completed() const { return error.isEmpty(); }
};

// An HTTP client for single GET requests with a limit on the whole response.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    using Done = std::function<void(const HttpResponse &)>;

    // Calls `done` once, later, on this object's thread; never after the
    // client is destroyed.
    virtual void get(const QUrl &url, std::chrono::milliseconds limit, Done done) = 0;
};

// Whether a reply that ended with `error` and the HTTP `status` (0 for none)
// carries a complete answer: a success, or a server's 4xx or 5xx answer. A
// body that failed to decode or arrived cut is no answer.
bool isCompleteAnswer(QNetworkReply::NetworkError error, int status);

// The client over QNetworkAccessManager. TLS certificate checks are Qt's
// defaults (on); redirects are followed unless they lead from HTTPS to HTTP,
// and under the loopback guard every hop is checked. Bodies are asked for
// unencoded ("identity"), so the bytes counted are the bytes received.
// The limit covers the whole response: setTransferTimeout only limits
// inactivity, so a timer of our own aborts a request that is still going.
class NetworkHttpClient : public HttpClient
{
    Q_OBJECT
public:
    // A body is counted up to this many bytes; reading stops there and the
    // answer counts as complete (an endless body is a sample, not a hang).
    static constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024;
    // How much of a body Qt may hold before it is counted: a server faster
    // than the counting must wait instead of filling memory.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    explicit NetworkHttpClient(QObject *parent = nullptr);
    void get(const QUrl &url, std::chrono::milliseconds limit, Done done) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace ostrel::platform
