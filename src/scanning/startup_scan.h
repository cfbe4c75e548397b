#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/random_source.h"
#include "scanning/scan_records.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel {
struct Services;
}

namespace ostrel::scanning {

class ScanPageState;

// The quick scan a window start runs when "Scan on Startup" is on: it starts
// once the home screen shows and runs without the scan screen, on a scan
// screen's state of its own that outlives screens until the scan has ended.
// A scan screen that opens meanwhile shows that state (its progress, then
// its usual result dialog); without one the result is told in a snack bar.
// Either way the scan is recorded in the history as any other.
class StartupScan : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("scanning/scan_page_state.h")
    // The state the scan runs on; null when none runs or waits for its screen.
    Q_PROPERTY(ostrel::scanning::ScanPageState *state READ state NOTIFY stateChanged)

public:
    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    explicit StartupScan(QObject *parent);
    ~StartupScan() override;
    // QML's StartupScan: the one the composition root made (see core/services.h).
    static StartupScan *create(QQmlEngine *engine, QJSEngine *);

    // The services the scan's state runs on (they outlive this object).
    void setServices(const Services *services) { m_services = services; }
    // This start is to run the scan when the home screen shows.
    void arm() { m_armed = true; }
    // Where the scan draws its simulated outcomes (tests); the platform's generator unless set.
    void setRandomSource(platform::RandomSource *source) { m_random = source; }
    bool isArmed() const { return m_armed; }

    // The home screen shows: starts the scan if this start is to run it, once.
    Q_INVOKABLE void homeShown();

    ScanPageState *state() const { return m_state; }
    // A scan screen opens: the state it is to show (this scan's, while no
    // other screen shows it), or null for a state of its own. The state stays
    // this object's; `screen` shows it until it is destroyed or releases it.
    Q_INVOKABLE ostrel::scanning::ScanPageState *adopt(QObject *screen);
    Q_INVOKABLE void release(QObject *screen);

signals:
    void stateChanged();

private:
    // Tells a result no screen showed, in a snack bar.
    void tell(const QString &text, bool threats);
    // Drops the state once its scan ended and no screen shows it.
    void dropIfDone();

    const Services *m_services = nullptr;
    bool m_armed = false;
    ScanPageState *m_state = nullptr;
    QPointer<QObject> m_screen;
    QPointer<platform::RandomSource> m_random;
    QMetaObject::Connection m_screenGone;
};

} // namespace ostrel::scanning
