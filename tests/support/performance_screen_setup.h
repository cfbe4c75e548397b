#pragma once

#include "support/performance_testing.h"

// The performance screen test's set-up, run by the screen-test entry before QML starts.
inline bool prepareScreenTest()
{
    return PerformanceTesting::install();
}
