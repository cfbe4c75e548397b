list(APPEND OSTREL_SOURCES
    performance/performance_format.h performance/performance_format.cpp
    performance/device_readings.h performance/device_readings.cpp
    performance/storage_probe.h performance/storage_probe.cpp
    performance/performance_source.h performance/performance_source.cpp
    performance/device_performance_page_state.h performance/device_performance_page_state.cpp
    performance/glow_layer.h performance/glow_layer.cpp
    performance/chart_items.h performance/chart_items.cpp)
list(APPEND OSTREL_QML
    performance/DevicePerformancePage.qml
    performance/PerformanceCardFrame.qml
    performance/PerformanceCard.qml
    performance/LineChartBox.qml
    performance/CircularGauge.qml
    performance/MultiLineGraph.qml
    performance/StorageCard.qml
    performance/NetworkCard.qml
    performance/BatteryCard.qml)
