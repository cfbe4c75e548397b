list(APPEND OSTREL_SOURCES
    style/app_theme.h style/app_theme.cpp
    style/color_scheme.h style/color_schemes_generated.h
    style/theme.h style/theme.cpp
    style/contrast.h style/contrast.cpp
    style/levels.h style/levels.cpp)
list(APPEND OSTREL_QML
    style/Radius.qml
    style/TextScale.qml
    style/Spacing.qml
    style/Durations.qml)
list(APPEND OSTREL_QML_SINGLETONS
    style/Radius.qml
    style/TextScale.qml
    style/Spacing.qml
    style/Durations.qml)
