/*
 * Answers from two plain fields a test can overwrite, so version and device id do not depend on
 * the machine.
 */
#pragma once
#include <string>

#include "platform/IDeviceInfo.h"

namespace vexla {

class FakeDeviceInfo : public IDeviceInfo {
public:
    std::string appVersion = "0.0.0-test";
    std::string deviceId = "test-device-0001";
    std::string AppVersion() const override { return appVersion; }
    std::string DeviceUniqueIdentifier() const override { return deviceId; }
};

}  // namespace vexla
