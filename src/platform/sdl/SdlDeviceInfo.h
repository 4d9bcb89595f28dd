/*
 * Reads or creates the device id once, at construction, and then hands out that stored copy for
 * the object's whole life.
 */
#pragma once
#include <string>

#include "platform/IDeviceInfo.h"
#include "platform/sdl/SdlDetail.h"

namespace vexla::sdl {

class SdlDeviceInfo final : public IDeviceInfo {
public:
    explicit SdlDeviceInfo(const std::string& dataDir) : id(LoadOrCreateDeviceId(dataDir)) {}
    std::string AppVersion() const override;
    std::string DeviceUniqueIdentifier() const override { return id; }

private:
    std::string id;
};

}  // namespace vexla::sdl
