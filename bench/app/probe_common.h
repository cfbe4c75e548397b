#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

// Shared by the start-up probes: prints the monotonic clock at the window's
// first frame, then the peak resident memory a little later (settleMs) and
// again once the app has moved past its splash to the introduction screen
// (lateMs, both from the first frame), and exits.
namespace probe {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline void reportFirstFrameAndQuit(QQuickWindow *window, int settleMs = 1500, int lateMs = 4500)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, settleMs, lateMs] {
        static bool seen = false;
        if (seen)
            return;
        seen = true;
        std::printf("first_frame_ns %lld\n", monotonicNs());
        std::fflush(stdout);
        QTimer::singleShot(settleMs, window, [] {
            std::printf("peak_rss_kb %ld\n", peakRssKb());
            std::fflush(stdout);
        });
        QTimer::singleShot(lateMs, window, [] {
            std::printf("peak_rss_late_kb %ld\n", peakRssKb());
            std::fflush(stdout);
            QGuiApplication::exit(0);
        });
    });
}

} // namespace probe
