#pragma once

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
    QML_UNCREATABLE("Use SystemRandom, or a test's own source")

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

} // namespace ostrel::platform
