#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/file_system.h"

namespace ostrel::performance {

// The size and free room of the file system that holds one folder (the
// user's home), asked on a background thread so that a file system that
// does not answer (a network home folder whose server is gone: statvfs then
// waits for as long as the mount says) holds one background thread, never
// the window. One question at a time: while one is unanswered no other is
// asked, so a hung file system never piles up threads, however many samples
// or screens ask meanwhile.
//
// Made with create() and shared: the question under way keeps the probe
// alive until it comes back, so it is safe to let go of at any time.
class StorageProbe : public QObject, public std::enable_shared_from_this<StorageProbe>
{
    Q_OBJECT
public:
    using SpaceQuery = std::function<std::optional<platform::FileSystemSpace>(const QString &path)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A question unanswered for this long makes the figure unknown ("--").
    static constexpr std::chrono::milliseconds kTimeLimit{2000};

    struct Answer
    {
        enum class State {
            Waiting,      // the first question is under way
            Space,        // `space` is the last answer
            Failed,       // the file system said it cannot tell
            NotAnswering, // the question under way is past the time limit
        };
        State state = State::Waiting;
        platform::FileSystemSpace space;
    };

    // `query` runs on a background thread; `clock` times the questions.
    static std::shared_ptr<StorageProbe> create(QString path, SpaceQuery query, Clock clock);

    // What is known now; asks again unless a question is under way. The
    // answer to this question comes with a later call (or `answered`).
    Answer poll();
    // What is known now, without asking.
    Answer current() const;

signals:
    // A question came back (on the probe's thread).
    void answered();

private:
    StorageProbe(QString path, SpaceQuery query, Clock clock);
    Answer answerAt(std::chrono::steady_clock::time_point now) const; // with m_mutex held

    const QString m_path;
    const SpaceQuery m_query;
    const Clock m_clock;

    mutable QMutex m_mutex;
    bool m_inFlight = false;
    std::chrono::steady_clock::time_point m_asked;
    // The last answer: nothing before the first; then a space or nothing.
    std::optional<std::optional<platform::FileSystemSpace>> m_last;
};

} // namespace ostrel::performance
