#pragma once
// The application's version and the installation's identifier.
#include <string>

namespace vexla {

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual std::string AppVersion() const = 0;
    // A random value made once per installation and kept with the data; never a hardware id.
    virtual std::string DeviceUniqueIdentifier() const = 0;
};

}  // namespace vexla
