#pragma once

#include <QNetworkAccessManager>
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

// The client over QNetworkAccessManager. TLS certificate checks are Qt's
// defaults (on); redirects are followed unless they lead from HTTPS to HTTP.
// The limit covers the whole response: setTransferTimeout only limits
// inactivity, so a timer of our own aborts a request that is still going.
class NetworkHttpClient : public HttpClient
{
    Q_OBJECT
public:
    explicit NetworkHttpClient(QObject *parent = nullptr);
    void get(const QUrl &url, std::chrono::milliseconds limit, Done done) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace ostrel::platform
