list(APPEND OSTREL_SOURCES
    scanning/scan_records.h scanning/scan_records.cpp
    scanning/scan_settings.h
    scanning/saved_settings.h scanning/saved_settings.cpp
    scanning/settings_store.h scanning/settings_store.cpp
    scanning/scan_schedule.h scanning/scan_schedule.cpp
    scanning/scan_storage.h scanning/scan_storage.cpp
    scanning/folder_listing.h scanning/folder_listing.cpp
    scanning/scan_history.h scanning/scan_history.cpp
    scanning/signature_freshness.h scanning/signature_freshness.cpp
    scanning/detection_service.h scanning/detection_service.cpp
    scanning/scan_engine.h scanning/scan_engine.cpp
    scanning/scan_page_state.h scanning/scan_page_state.cpp
    scanning/startup_scan.h scanning/startup_scan.cpp)
list(APPEND OSTREL_QML
    scanning/ScanPage.qml
    scanning/SecurityStatusCard.qml
    scanning/SignatureDatabaseSheet.qml
    scanning/ScanActions.qml
    scanning/HistoryTile.qml
    scanning/AboutOstrelDialog.qml)
