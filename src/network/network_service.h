#pragma once

#include <QObject>

namespace ostrel::network {

// Placeholder contract for the start-up sequence; the full service replaces it.
class NetworkService : public QObject
{
    Q_OBJECT
public:
    static NetworkService *instance();
    void initialize();
    bool isInitializeFinished() const { return m_finished; }
signals:
    void initializeFinished();
private:
    NetworkService() = default;
    bool m_finished = false;
};

} // namespace ostrel::network
