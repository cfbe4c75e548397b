/*
 * Asks for the space of one file system on a pool thread and keeps the last answer, so that
 * callers do not wait for it. poll() returns what is known and starts a question unless one is in
 * flight; the job stores its result and then has answered() emitted on the probe's own thread. The
 * changing members are shared between threads and guarded by m_mutex.
 */
#include "performance/storage_probe.h"

#include <QThread>
#include <QThreadPool>

#include "platform/background_work.h"

namespace ostrel::performance {

std::shared_ptr<StorageProbe> StorageProbe::create(QString path, SpaceQuery query, Clock clock)
{
    // The last owner may be the background thread: the probe is then deleted
    // on its own thread, later.
    return std::shared_ptr<StorageProbe>(new StorageProbe(std::move(path), std::move(query), std::move(clock)),
                                         [](StorageProbe *probe) {
                                             if (probe->thread() == QThread::currentThread())
                                                 delete probe;
                                             else
                                                 probe->deleteLater();
                                         });
}

StorageProbe::StorageProbe(QString path, SpaceQuery query, Clock clock)
    : m_path(std::move(path)), m_query(std::move(query)), m_clock(std::move(clock))
{
}

StorageProbe::Answer StorageProbe::answerAt(std::chrono::steady_clock::time_point now) const
{
    // Checked first, so a hang hides an older figure: 1999 ms after asking the last answer still
    // stands, at 2000 ms it gives way to NotAnswering.
    if (m_inFlight && now - m_asked >= kTimeLimit)
        return {Answer::State::NotAnswering, {}};
    if (!m_last)
        return {Answer::State::Waiting, {}};
    if (!*m_last)
        return {Answer::State::Failed, {}};
    return {Answer::State::Space, **m_last};
}

StorageProbe::Answer StorageProbe::current() const
{
    // The clock is a function from outside, so it runs before the lock is taken.
    const auto now = m_clock();
    const QMutexLocker lock(&m_mutex);
    return answerAt(now);
}

StorageProbe::Answer StorageProbe::poll()
{
    const auto now = m_clock();
    Answer answer;
    {
        const QMutexLocker lock(&m_mutex);
        answer = answerAt(now);
        if (m_inFlight)
            return answer;
        // Set under the same lock as the check above, so two callers cannot both start a question.
        m_inFlight = true;
        m_asked = now;
    }
    platform::backgroundPool()->start([self = shared_from_this()] {
        // Runs without the lock; otherwise a hanging query would also block poll() and current().
        const auto space = self->m_query(self->m_path);
        {
            const QMutexLocker lock(&self->m_mutex);
            self->m_last = space;
            self->m_inFlight = false;
        }
        // Queued to the probe's thread; the copy of `self` keeps it alive until then.
        QMetaObject::invokeMethod(self.get(), [self] { emit self->answered(); }, Qt::QueuedConnection);
    });
    return answer;
}

} // namespace ostrel::performance
