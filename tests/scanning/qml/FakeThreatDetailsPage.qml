import QtQuick
import QtQuick.Controls

// Stands in for the threat details screen: keeps the scan result it was given.
Page {
    objectName: "fakeThreatDetailsPage"
    property var scanResult
}
