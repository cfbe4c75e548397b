list(APPEND OSTREL_SOURCES
    style/app_theme.h style/app_theme.cpp
    style/color_scheme.h style/color_schemes_generated.h
    style/theme.h style/theme.cpp
    style/contrast.h style/contrast.cpp
    core/number_format.h core/number_format.cpp
    app/application.h app/application.cpp
    app/app_services.h app/app_services.cpp
    app/startup.h app/startup.cpp
    app/renderer_choice.h app/renderer_choice.cpp
    app/command_line.h app/command_line.cpp
    app/scan_requests.h app/scan_requests.cpp
    app/instance_start.h app/instance_start.cpp
    app/transition_taps.h app/transition_taps.cpp
    app/wave_painter.h app/wave_painter.cpp)
list(APPEND OSTREL_QML
    app/OstrelSecurityApp.qml
    app/Routes.qml
    app/SplashPage.qml
    app/IntroPage.qml
    app/IntroTile.qml
    app/HomePage.qml
    app/FeatureCard.qml)
list(APPEND OSTREL_QML_SINGLETONS app/Routes.qml)
