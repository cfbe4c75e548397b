#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "platform/signature_engine.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::scanning {

// Which detector the scans use, chosen once per app run: the signature
// engine when its database loads, otherwise (or in demo mode) the
// simulation. The database loads at most once, in the background pool, at
// the first scan that asks for it; until then nothing is read. The
// composition root makes it; QML reads it as the singleton DetectionService.
class DetectionService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(Reason reason READ reason NOTIFY stateChanged)
    Q_PROPERTY(int signatureCount READ signatureCount NOTIFY stateChanged)
    // Whether the database folder held signature files at start (a look at
    // its names only; never under demo mode): before the first scan, without
    // them, scans are known to be simulated.
    Q_PROPERTY(bool databaseFound READ databaseFound CONSTANT)

public:
    enum class State {
        Unloaded,   // nothing chosen yet: the first scan loads the database
        Loading,    // the database is loading
        Signatures, // scans use the signature engine
        Simulated,  // scans use the simulation; `reason` says why
    };
    Q_ENUM(State)
    enum class Reason {
        None,
        Demo,       // the user asked for demo mode
        NoDatabase, // the database folder is missing or holds no signatures
        LoadFailed, // the database is there but did not load
    };
    Q_ENUM(Reason)

    struct Choice
    {
        // Simulated detection whatever the device has.
        bool demo = false;
        // The database folder; empty for the engine's own.
        QString signatureFolder{};
        // One line at the start says which detector is expected and why (from
        // a look at the database folder's names), one more which one runs once
        // the database is loaded. A database that does not load gives one line
        // either way.
        bool verbose = false;
        // Where those lines go: standard output when empty (tests catch them).
        std::function<void(const QString &line)> output{};
    };

    explicit DetectionService(Choice choice, QObject *parent = nullptr);
    static DetectionService *create(QQmlEngine *engine, QJSEngine *);

    State state() const { return m_state; }
    Reason reason() const { return m_reason; }
    int signatureCount() const { return int(m_signatureCount); }
    bool databaseFound() const { return m_databaseFound; }
    QString signatureFolder() const { return m_folder; }
    bool isReady() const { return m_state == State::Signatures || m_state == State::Simulated; }

    // Starts loading the database when nothing is chosen yet; `ready` is
    // emitted once a detector is chosen (at once, if one already is).
    void prepare();
    // Drops a loaded engine, so that the next scan loads the database (and
    // the allow list beside it) again; a scan under way keeps its engine.
    void reloadSignatures();
    // The loaded engine; empty unless the state is Signatures.
    std::shared_ptr<const platform::SignatureEngine> engine() const { return m_engine; }

signals:
    void stateChanged();
    void ready();

private:
    void loaded();
    // Which detector a scan is expected to use, and why, from the look at start.
    QString expectedDetector() const;
    void say(const QString &line);

    QString m_folder;
    State m_state = State::Unloaded;
    Reason m_reason = Reason::None;
    unsigned m_signatureCount = 0;
    bool m_databaseFound = false;
    QString m_noDatabaseWhy;
    bool m_verbose = false;
    std::function<void(const QString &line)> m_output;
    std::shared_ptr<const platform::SignatureEngine> m_engine;
    QFutureWatcher<platform::SignatureEngine::Loaded> m_loading;
};

} // namespace ostrel::scanning
