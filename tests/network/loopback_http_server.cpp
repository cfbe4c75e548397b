/*
 * Serves canned HTTP answers over real sockets, so that client code can be tested against slow,
 * stuck or endless replies. A new connection goes to serve(), which gathers bytes until a request
 * head is complete, records it and hands the path to respond(), which looks up the route and plays
 * its mode. Everything runs on the event loop, so the owning thread has to keep it turning. Routes
 * have to be set before the request that needs them arrives.
 */
#include "loopback_http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace ostrel::testing {

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
    // No port is given, so the system picks a free one and url() reads it back. A failure only
    // warns; listening() tells the test.
    if (!m_server.listen(QHostAddress::LocalHost))
        qWarning("LoopbackHttpServer: could not listen: %s", qPrintable(m_server.errorString()));
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // Frees the socket once the connection ends, and with it the handlers and any Trickle timer
    // bound to it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // One buffer per connection, shared with the handler, because a head may arrive in several
    // pieces.
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        const qsizetype end = request->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /a HTTP/1.1" splits into three parts, the second being the path. A line with fewer
        // than two gives an empty path.
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        m_requestHeads.append(request->left(end));
        request->clear();
        respond(socket, line.size() >= 2 ? QString::fromLatin1(line[1]) : QString());
    });
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const QString &path)
{
    m_requests.append(path);
    const Route route = m_routes.value(path, Route{404, "not found"});
    const QByteArray length = route.mode == Route::Flood
                                  ? QByteArray("Transfer-Encoding: chunked\r\n")
                                  : "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    const QByteArray head = QByteArray("HTTP/1.1 ") + QByteArray::number(route.status)
                            + " Test\r\nContent-Type: application/octet-stream\r\n" + length + route.headers
                            + "Connection: close\r\n\r\n";
    switch (route.mode) {
    case Route::Answer:
        socket->write(head + route.body);
        socket->disconnectFromHost();
        break;
    case Route::Stall:
        // The head promises the full length, so for 10 bytes the client gets 5 and waits for the
        // rest on an open connection.
        socket->write(head + route.body.left(route.body.size() / 2));
        break;
    case Route::Trickle: {
        socket->write(head);
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = route.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        // The first byte goes out after one pace and the close follows one pace after the last: 3
        // bytes at 50 ms leave at 50, 100 and 150, and the close comes at 200.
        timer->start(route.pace);
        break;
    }
    case Route::Flood: {
        socket->write(head);
        // Chunk sizes are written in hexadecimal, so 26 bytes are announced as "1a". The body must
        // not be empty, because a chunk of size 0 means the end.
        const QByteArray chunk = QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n";
        constexpr qint64 kQueued = 1 << 20; // keep the socket busy, never more
        const auto refill = [socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kQueued)
                socket->write(chunk);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        refill();
        break;
    }
    }
}

} // namespace ostrel::testing
