#pragma once

#include "support/network_testing.h"

// The network screen test's set-up, run by the screen-test entry before QML starts.
inline bool prepareScreenTest()
{
    return NetworkTesting::install();
}
