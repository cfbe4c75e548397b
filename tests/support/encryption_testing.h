#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the security center's encryption check reads, for the screens opened
// from now on: one of the machines of disk_fixture.h, written to a folder of
// the test's own, or the demonstration's sample claim.
class EncryptionTesting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static EncryptionTesting *create(QQmlEngine *, QJSEngine *);

    // The home folder /home/u on the named machine; false when it could not be written.
    Q_INVOKABLE bool useMachine(const QString &machine);
    // The sample claim, no check.
    Q_INVOKABLE void useDemo(bool demo);
};
