#pragma once

#include <QList>
#include <QtQml/qqmlregistration.h>

#include "platform/random_source.h"

namespace ostrel::testing {

// Replays a fixed list of draws (each taken modulo the bound asked for),
// cycling through it; restart goes back to its first entry: a scan with a
// known outcome. QML: `import OstrelTesting`.
class ScriptedRandom : public platform::RandomSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> draws READ draws WRITE setDraws NOTIFY drawsChanged)
    Q_PROPERTY(int taken READ taken NOTIFY takenChanged)

public:
    using platform::RandomSource::RandomSource;
    void restart() override;
    int bounded(int bound) override;

    QList<int> draws() const { return m_draws; }
    void setDraws(const QList<int> &draws);
    // How many numbers were drawn since the last restart.
    int taken() const { return m_taken; }

signals:
    void drawsChanged();
    void takenChanged();

private:
    QList<int> m_draws;
    int m_taken = 0;
};

} // namespace ostrel::testing
