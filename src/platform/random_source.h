#pragma once

#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QtQml/qqmlregistration.h>

namespace ostrel::platform {

// Where simulated outcomes draw their numbers. `restart` begins a new series
// (a scan takes a fresh generator each time); `bounded(n)` gives an integer
// from 0 to n - 1.
class RandomSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use SystemRandom or ScriptedRandom")

public:
    using QObject::QObject;
    virtual void restart() = 0;
    virtual int bounded(int bound) = 0;
};

// The platform's generator, seeded anew by each restart.
class SystemRandom : public RandomSource
{
    Q_OBJECT
    QML_ELEMENT

public:
    using RandomSource::RandomSource;
    void restart() override;
    int bounded(int bound) override;

private:
    QRandomGenerator m_generator{QRandomGenerator::securelySeeded()};
};

// Replays a fixed list of draws (each taken modulo the bound asked for),
// cycling through it; restart goes back to its first entry. For tests and
// demonstrations that need a known outcome.
class ScriptedRandom : public RandomSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> draws READ draws WRITE setDraws NOTIFY drawsChanged)
    Q_PROPERTY(int taken READ taken NOTIFY takenChanged)

public:
    using RandomSource::RandomSource;
    void restart() override;
    int bounded(int bound) override;

    QList<int> draws() const { return m_draws; }
    void setDraws(const QList<int> &draws);
    // How many numbers were drawn since the last restart.
    int taken() const { return m_taken; }

signals:
    void drawsChanged();
    void takenChanged();

private:
    QList<int> m_draws;
    int m_taken = 0;
};

} // namespace ostrel::platform
