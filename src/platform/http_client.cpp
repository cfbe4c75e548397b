/*
 * Performs a GET whose body is counted and thrown away. The request ends by itself, or is aborted
 * at the byte cap, at the deadline or on a refused redirect. Each abort first records its reason
 * in a Progress shared by the reply's handlers, and the finished handler turns that record into
 * the one HttpResponse.
 */
#include "platform/http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "platform/loopback_guard.h"

namespace ostrel::platform {

namespace {

constexpr int kFirstErrorStatus = 400;

// Any target scheme other than https counts, not just http.
bool isDowngrade(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

} // namespace

bool isCompleteAnswer(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return status != 0;
    // Qt reports 4xx and 5xx statuses as these errors; the same errors
    // without such a status (a body that failed to decompress) are failures.
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
                             || error == QNetworkReply::ProtocolInvalidOperationError
                             || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    // ContentNotFoundError with status 404 is a complete answer; ContentAccessDenied with status
    // 200 is not.
    return statusError && status >= kFirstErrorStatus;
}

NetworkHttpClient::NetworkHttpClient(QObject *parent) : HttpClient(parent)
{
}

void NetworkHttpClient::get(const QUrl &url, std::chrono::milliseconds limit, Done done)
{
    if (const auto refusal = refusalFor(url.host())) {
        // The zero timer makes `done` run after get() has returned, and not at all if the client
        // is destroyed first.
        QTimer::singleShot(0, this, [done = std::move(done), error = *refusal] { done({0, 0, error}); });
        return;
    }

    QNetworkRequest request(url);
    // Every hop is checked here (see redirected below).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Asked for this way, Qt decodes nothing: the count is of bytes received,
    // and no small compressed body swells into a large one.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_manager.get(request);
    reply->setReadBufferSize(kReadBufferBytes);

    struct Progress
    {
        qint64 bytes = 0;
        bool timedOut = false;
        bool full = false;  // kMaxBodyBytes counted
        QString refusal;    // a redirect not followed
    };
    auto progress = std::make_shared<Progress>();
    const auto drain = [reply, progress] {
        // Aborting closes the reply, and the finished handler drains once more after that.
        if (!reply->isOpen()) // aborted
            return;
        // Never counts past the cap: with 33554000 bytes counted and 5000 waiting, 432 are taken,
        // which makes 33554432. A failed skip returns -1 and is not added.
        const qint64 skipped = reply->skip(std::min(reply->bytesAvailable(), kMaxBodyBytes - progress->bytes));
        if (skipped > 0)
            progress->bytes += skipped;
        if (progress->bytes >= kMaxBodyBytes && !progress->full) {
            // Set before the abort, which can run the finished handler before it returns.
            progress->full = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, reply, drain);
    connect(reply, &QNetworkReply::redirected, reply, [reply, progress, from = url](const QUrl &to) {
        if (isDowngrade(from, to))
            progress->refusal = QStringLiteral("refused a redirect from HTTPS to %1").arg(to.toDisplayString());
        else if (const auto refusal = refusalFor(to.host()))
            progress->refusal = *refusal;
        // Under the user-verified policy Qt follows a hop only after redirectAllowed is emitted.
        if (progress->refusal.isEmpty())
            emit reply->redirectAllowed();
        else
            reply->abort();
    });

    // Owned by the reply, so the timer goes away with it.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, progress] {
        progress->timedOut = true;
        reply->abort();
    });
    deadline->start(limit);

    // The context is the client, not the reply, so `done` is not called once the client is gone.
    connect(reply, &QNetworkReply::finished, this, [reply, progress, drain, limit, done = std::move(done)] {
        reply->deleteLater();
        drain();
        HttpResponse response;
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.bodyBytes = progress->bytes;
        // Our own reasons are tested before Qt's error, which after an abort would only say that
        // the operation was canceled. A full sample wins over a deadline.
        if (!progress->refusal.isEmpty())
            response.error = progress->refusal;
        else if (progress->full)
            response.error.clear(); // the sample is complete
        else if (progress->timedOut)
            response.error = QStringLiteral("no complete answer within %1 ms").arg(limit.count());
        else if (!isCompleteAnswer(reply->error(), response.statusCode))
            response.error = reply->errorString();
        done(response);
    });
}

} // namespace ostrel::platform
