list(APPEND OSTREL_SOURCES
    scanning/scan_records.h scanning/scan_records.cpp)
list(APPEND OSTREL_QML scanning/ScanPage.qml)
