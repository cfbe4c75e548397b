#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

// Shared by the start-up probes: prints the monotonic clock at the window's
// first frame, then, a little later, the peak resident memory, and exits.
namespace probe {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline void reportFirstFrameAndQuit(QQuickWindow *window, int settleMs = 1500)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, settleMs] {
        static bool seen = false;
        if (seen)
            return;
        seen = true;
        std::printf("first_frame_ns %lld\n", monotonicNs());
        std::fflush(stdout);
        QTimer::singleShot(settleMs, window, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            QGuiApplication::exit(0);
        });
    });
}

} // namespace probe
