#include "threats_test_data.h"

#include "scanning/scan_records.h"

QVariant ThreatsTestData::scanResult(const QString &json) const
{
    const auto parsed = ostrel::scanning::Json::parse(json.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return {};
    const auto result = ostrel::scanning::ScanResult::fromJson(parsed);
    return result ? QVariant::fromValue(*result) : QVariant();
}
