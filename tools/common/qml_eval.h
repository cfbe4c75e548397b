#pragma once

#include <QQmlContext>
#include <QQmlExpression>
#include <QTextStream>

// Runs a QML expression in the root window's context, as the tools that drive
// the app from outside (screenshots, benchmarks) do; errors go to stderr with
// the tool's name in front.
inline bool evaluateInRoot(QObject *root, const QString &code, const char *tool)
{
    QQmlExpression expression(qmlContext(root), root, code);
    expression.evaluate();
    if (expression.hasError()) {
        QTextStream(stderr) << tool << ": " << expression.error().toString() << Qt::endl;
        return false;
    }
    return true;
}
