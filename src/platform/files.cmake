list(APPEND OSTREL_SOURCES
    platform/app_folders.h platform/app_folders.cpp
    platform/background_work.h platform/background_work.cpp
    platform/file_reading.h platform/file_reading.cpp
    platform/file_system.h platform/file_system.cpp
    platform/home_folder.h platform/home_folder.cpp
    platform/loopback_guard.h platform/loopback_guard.cpp
    platform/connectivity_monitor.h platform/connectivity_monitor.cpp
    platform/host_resolver.h platform/host_resolver.cpp
    platform/http_client.h platform/http_client.cpp
    platform/clipboard.h platform/clipboard.cpp
    platform/random_source.h platform/random_source.cpp)
list(APPEND OSTREL_QML
    platform/FolderPicker.qml)
