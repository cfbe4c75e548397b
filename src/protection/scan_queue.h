#pragma once

#include <QByteArray>
#include <QSet>

#include <deque>
#include <optional>

namespace ostrel::protection {

// The files waiting for the guard's scan, oldest first, each at most once:
// a file written again before its scan is scanned once. Never more than its
// capacity: a file beyond it is refused, and the caller sweeps its folder
// later instead. Not thread-safe on its own.
class ScanQueue
{
public:
    struct Item
    {
        QByteArray path;
        bool ownOnly = false; // only scanned when the user owns it (a shared folder)
    };
    enum class Push { Queued, AlreadyQueued, Full };

    explicit ScanQueue(qsizetype capacity) : m_capacity(capacity) {}

    Push push(const Item &item);
    std::optional<Item> pop();
    qsizetype size() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // The most items it ever held at once.
    qsizetype highWater() const { return m_highWater; }

private:
    qsizetype m_capacity;
    std::deque<Item> m_items;
    QSet<QByteArray> m_queued; // the paths in m_items
    qsizetype m_highWater = 0;
};

} // namespace ostrel::protection
