list(APPEND OSTREL_SOURCES
    platform/app_folders.h platform/app_folders.cpp
    platform/random_source.h platform/random_source.cpp)
list(APPEND OSTREL_QML
    platform/FolderPicker.qml)
