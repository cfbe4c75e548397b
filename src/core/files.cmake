list(APPEND OSTREL_SOURCES
    core/number_format.h core/number_format.cpp
    core/services.h core/services.cpp
    core/app_clock.h core/app_clock.cpp)
