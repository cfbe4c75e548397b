list(APPEND OSTREL_SOURCES
    platform/app_folders.h platform/app_folders.cpp)
