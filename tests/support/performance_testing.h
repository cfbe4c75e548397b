#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The performance source of the performance screen test: the device source
// over a fixture root folder (performance_fixture.h's typical machine: two
// cores of an "AMD EPYC 7B13" at 2.00 GHz, 40 % load, 10 of 16 GB of memory,
// 40 of 100 GB of storage, eth0 with 1 GB received, a battery at 67 %
// discharging), or the simulation. The screens opened after a change read
// the new fixture or source.
class PerformanceTesting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Writes the fixture and makes it the test process's source; before any QML runs.
    static bool install();
    static PerformanceTesting *create(QQmlEngine *, QJSEngine *);

    // "discharging", "charging" or "none"; false when the files could not be written.
    Q_INVOKABLE bool setBattery(const QString &state);
    // Removes a file of the fixture (a path under its root); reset() writes
    // the typical machine again.
    Q_INVOKABLE bool removeFile(const QString &relative);
    Q_INVOKABLE bool reset();
    // The simulation instead of the fixture, for the screens opened from now on.
    Q_INVOKABLE void useSimulation(bool simulated);
    // While on, the fixture's file system does not answer: each question of
    // the storage figure waits (on its background thread) until it is off.
    Q_INVOKABLE void stallStorage(bool stalled);
};
