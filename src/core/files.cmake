list(APPEND OSTREL_SOURCES
    core/number_format.h core/number_format.cpp
    core/display_text.h core/display_text.cpp
    core/services.h core/services.cpp
    core/app_clock.h core/app_clock.cpp)
