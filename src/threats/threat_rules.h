#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "scanning/scan_records.h"
#include "style/levels.h"

namespace ostrel::threats {

// The threat display rules for the views (see threat_format.h).
class ThreatRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ThreatRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString formattedFileSize(qint64 bytes) const;
    Q_INVOKABLE QString threatIcon(const QString &threatType) const;
    // The level of the threat's card and sheet colour (Theme.levelColors).
    Q_INVOKABLE ostrel::levels::Level severityLevel(const ostrel::scanning::ThreatInfo &threat) const;
    Q_INVOKABLE QString detectionTime(const ostrel::scanning::ScanDateTime &when) const;
    Q_INVOKABLE QString simulatedDetectionLine() const;
};

} // namespace ostrel::threats
