#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

namespace ostrel::testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests. Each path answers the way
// its route says; unknown paths answer 404.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Route
    {
        enum Mode {
            Answer,  // status line, headers and the whole body at once
            Stall,   // headers and half the body, then silence
            Trickle, // the body one byte every `pace`, never idle for long
            Flood,   // a chunked body of `body` repeated without end, as fast as it is taken
        };
        int status = 200;
        QByteArray body;
        Mode mode = Answer;
        std::chrono::milliseconds pace{50};
        QByteArray headers{}; // extra header lines, each ending in "\r\n"
    };

    LoopbackHttpServer();
    bool listening() const { return m_server.isListening(); }

    void route(const QString &path, Route route) { m_routes.insert(path, std::move(route)); }
    QUrl url(const QString &path) const;
    // The paths requested, in order.
    QStringList requests() const { return m_requests; }
    // The request heads (request line and headers), in order.
    QList<QByteArray> requestHeads() const { return m_requestHeads; }

private:
    void serve(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    QList<QByteArray> m_requestHeads;
};

} // namespace ostrel::testing

Q_DECLARE_METATYPE(ostrel::testing::LoopbackHttpServer::Route)
