list(APPEND OSTREL_SOURCES
    protection/background_settings.h protection/background_settings.cpp
    protection/scan_queue.h protection/scan_queue.cpp
    protection/guard.h protection/guard.cpp
    protection/guard_scans.h protection/guard_scans.cpp
    protection/guard_process.h protection/guard_process.cpp)
