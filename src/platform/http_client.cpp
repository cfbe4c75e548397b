#include "platform/http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "platform/loopback_guard.h"

namespace ostrel::platform {

namespace {

// Errors that still carry a complete answer from the server (4xx and 5xx
// statuses); everything else means no usable answer arrived.
bool isServerAnswer(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || error == QNetworkReply::ProtocolInvalidOperationError
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

NetworkHttpClient::NetworkHttpClient(QObject *parent) : HttpClient(parent)
{
}

void NetworkHttpClient::get(const QUrl &url, std::chrono::milliseconds limit, Done done)
{
    if (const auto refusal = refusalFor(url.host())) {
        QTimer::singleShot(0, this, [done = std::move(done), error = *refusal] { done({0, 0, error}); });
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_manager.get(request);

    struct Progress
    {
        qint64 bytes = 0;
        bool timedOut = false;
    };
    auto progress = std::make_shared<Progress>();
    const auto drain = [reply, progress] {
        if (!reply->isOpen()) // aborted
            return;
        const qint64 skipped = reply->skip(reply->bytesAvailable());
        if (skipped > 0)
            progress->bytes += skipped;
    };
    connect(reply, &QNetworkReply::readyRead, reply, drain);

    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, progress] {
        progress->timedOut = true;
        reply->abort();
    });
    deadline->start(limit);

    connect(reply, &QNetworkReply::finished, this, [reply, progress, drain, limit, done = std::move(done)] {
        reply->deleteLater();
        drain();
        HttpResponse response;
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.bodyBytes = progress->bytes;
        if (progress->timedOut)
            response.error = QStringLiteral("no complete answer within %1 ms").arg(limit.count());
        else if (response.statusCode == 0 || !isServerAnswer(reply->error()))
            response.error = reply->errorString();
        done(response);
    });
}

} // namespace ostrel::platform
