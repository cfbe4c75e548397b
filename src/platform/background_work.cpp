#include "platform/background_work.h"

#include <QCoreApplication>
#include <QThread>

namespace ostrel::platform {

namespace {
// Enough for a listing, a read and a stuck lookup or two at once.
constexpr int kBackgroundThreads = 4;
} // namespace

QThreadPool *backgroundPool()
{
    // Deliberately never deleted: QThreadPool's destructor waits for its work.
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(kBackgroundThreads);
        return created;
    }();
    return pool;
}

QThreadPool *scanWorkerPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(QThread::idealThreadCount());
        return created;
    }();
    return pool;
}

QThreadPool *orderedWorkPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        // One thread takes the queue first in, first out.
        created->setMaxThreadCount(1);
        // Work queued before the app ends is finished (a history save still
        // writing), but a file system that hangs does not hold the quit forever.
        qAddPostRoutine([] { orderedWorkPool()->waitForDone(int(kOrderedWorkQuitWait.count())); });
        return created;
    }();
    return pool;
}

} // namespace ostrel::platform
