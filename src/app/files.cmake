list(APPEND OSTREL_SOURCES
    app/app_theme.h app/app_theme.cpp
    app/color_scheme.h app/color_schemes_generated.h
    app/theme.h app/theme.cpp
    app/contrast.h app/contrast.cpp
    app/number_format.h app/number_format.cpp
    app/startup.h app/startup.cpp
    app/renderer_choice.h app/renderer_choice.cpp
    app/command_line.h app/command_line.cpp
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
