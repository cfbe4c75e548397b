#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel::scanning {

// The six scan settings, with their values when the scan screen opens. The
// scan screen's state owns one; the settings screen edits a copy and hands it
// back on "Save". Only deepScan changes how scans run; the others are shown
// and handed back.
//
// A value type for QML (scanSettings): every field is a writable property of
// the same name, so a view edits a copy held in a property with
//   settings.scanSettings.deepScan = true
// which writes the whole value back through the property's setter.
//
// A new setting is a field here with its Q_PROPERTY line, and its row on the
// settings screen.
class ScanSettings
{
    Q_GADGET
    QML_VALUE_TYPE(scanSettings)
    Q_PROPERTY(bool autoScanUsb MEMBER autoScanUsb)
    Q_PROPERTY(bool deepScan MEMBER deepScan)
    Q_PROPERTY(bool realTimeProtection MEMBER realTimeProtection)
    Q_PROPERTY(bool notificationsEnabled MEMBER notificationsEnabled)
    Q_PROPERTY(bool scanOnStartup MEMBER scanOnStartup)
    Q_PROPERTY(QString scanSchedule MEMBER scanSchedule)

public:
    bool autoScanUsb = false;
    bool deepScan = false;
    bool realTimeProtection = true;
    bool notificationsEnabled = true;
    bool scanOnStartup = false;
    QString scanSchedule = QStringLiteral("Never");

    friend bool operator==(const ScanSettings &, const ScanSettings &) = default;
};

} // namespace ostrel::scanning
