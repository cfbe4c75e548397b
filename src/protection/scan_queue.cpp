/*
 * Keeps a deque and a set of its paths in step, so a popped path can be queued again.
 */
#include "protection/scan_queue.h"

#include <algorithm>

namespace ostrel::protection {

ScanQueue::Push ScanQueue::push(const Item &item)
{
    // Tested before the capacity: a path already waiting in a full queue is not refused.
    if (m_queued.contains(item.path))
        return Push::AlreadyQueued;
    if (size() >= m_capacity)
        return Push::Full;
    m_items.push_back(item);
    m_queued.insert(item.path);
    m_highWater = std::max(m_highWater, size());
    return Push::Queued;
}

std::optional<ScanQueue::Item> ScanQueue::pop()
{
    if (m_items.empty())
        return std::nullopt;
    Item item = std::move(m_items.front());
    m_items.pop_front();
    m_queued.remove(item.path);
    return item;
}

} // namespace ostrel::protection
