#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/services.h"
#include "scanning/scan_records.h"

namespace ostrel::threats {

// State of the threat details screen: one scan's result, read only. It
// derives what the screen shows and runs the actions that only acknowledge
// (nothing here touches a file, the threat list or the scan history).
class ThreatDetailsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ostrel::scanning::ScanResult scanResult READ scanResult WRITE setScanResult NOTIFY scanResultChanged)
    Q_PROPERTY(int threatCount READ threatCount NOTIFY scanResultChanged)
    Q_PROPERTY(QString title READ title NOTIFY scanResultChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY scanResultChanged)
    // The summary chips: {label, level} for each counted severity, in order;
    // `level` indexes Theme.levelColors.
    Q_PROPERTY(QVariantList severitySummary READ severitySummary NOTIFY scanResultChanged)

public:
    explicit ThreatDetailsPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    scanning::ScanResult scanResult() const { return m_result; }
    void setScanResult(const scanning::ScanResult &result);

    int threatCount() const { return m_result.threatCount(); }
    QString title() const;
    QString subtitle() const;
    QVariantList severitySummary() const;
    Q_INVOKABLE ostrel::scanning::ThreatInfo threatAt(int index) const;

    // The report of this scan, as shareReport puts it on the clipboard.
    Q_INVOKABLE QString reportText() const;
    // Copies the report and says so.
    Q_INVOKABLE void shareReport() const;
    // "{n} threat(s) deleted successfully" / "... quarantined successfully".
    Q_INVOKABLE void acknowledgeDeleteAll() const;
    Q_INVOKABLE void acknowledgeQuarantineAll() const;

    // The detail sheet's actions on one threat.
    Q_INVOKABLE void openFileLocation(const ostrel::scanning::ThreatInfo &threat) const;
    Q_INVOKABLE void acknowledgeQuarantine() const;
    Q_INVOKABLE void acknowledgeDelete() const;

signals:
    void scanResultChanged();

private:
    ServiceAccess m_services{this};
    scanning::ScanResult m_result;
};

} // namespace ostrel::threats
