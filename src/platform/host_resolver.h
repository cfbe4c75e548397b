#pragma once

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

namespace ostrel::platform {

// The outcome of one host-name resolution: the addresses found, in the
// resolver's order, or the error text when the resolution failed.
struct HostLookup
{
    QList<QHostAddress> addresses;
    QString error;
};

// Host-name resolution, any address family.
class HostResolver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    using Done = std::function<void(const HostLookup &)>;

    // Resolves `host` anew (no cached answer) and calls `done` once, later, on
    // this object's thread; never after the resolver is destroyed.
    virtual void lookup(const QString &host, Done done) = 0;
};

// The system resolver. QHostInfo::lookupHost keeps answers for 60 s, which
// would turn a second timing into a cached 0 ms, so each lookup runs
// QHostInfo::fromName (which always asks the system) on a worker thread and
// posts the answer back. A lookup still unanswered after the time limit fails;
// its late answer is dropped.
class SystemHostResolver : public HostResolver
{
    Q_OBJECT
public:
    // Resolves on a worker thread, blocking it (QHostInfo::fromName by default).
    using BlockingLookup = std::function<QHostInfo(const QString &host)>;

    explicit SystemHostResolver(std::chrono::milliseconds timeLimit, BlockingLookup blockingLookup = {},
                                QObject *parent = nullptr);
    void lookup(const QString &host, Done done) override;

private:
    std::chrono::milliseconds m_timeLimit;
    BlockingLookup m_blockingLookup;
};

} // namespace ostrel::platform
