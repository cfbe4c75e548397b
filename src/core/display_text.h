#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// Whether `c` is one of the characters that change the direction text is
// drawn in without being seen: the embeddings and overrides U+202A-U+202E,
// the isolates U+2066-U+2069 and the marks U+200E, U+200F and U+061C.
bool isBidiControl(QChar c);

// `text` with each direction control written out as "<U+202E>" (four
// capital hexadecimal digits), so a name from outside (an SSID, a file name)
// shows what it holds instead of drawing itself backwards ("exe.txt" behind
// an override looks like "txt.exe"). Every other character stays as it is.
// For display only: what is copied or acted on keeps the name itself.
QString revealBidiControls(const QString &text);

// The rules above for the views: DisplayText.revealed(name).
class DisplayText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DisplayText *create(QQmlEngine *, QJSEngine *) { return new DisplayText; }

    Q_INVOKABLE static QString revealed(const QString &text) { return revealBidiControls(text); }
};

} // namespace ostrel
