#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace ostrel::platform {

// The desktop's file manager over the session bus: the freedesktop
// FileManager1 interface, which file managers (Nautilus, Dolphin, Nemo,
// Thunar...) offer to show files selected in their folder.
class FileManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The file's address for the call: "file://" and the path's own bytes,
    // percent-encoded (a name that is not UTF-8 keeps its bytes).
    static QString fileUri(const QByteArray &nativePath);

    // Asks the file manager to show the file, selected. Returns at once;
    // `answered` follows with whether a file manager took the call (without
    // one on the bus, or when the bus cannot be reached, it is false).
    void showItem(const QByteArray &nativePath);

signals:
    void answered(bool shown);
};

} // namespace ostrel::platform
