#pragma once

#include <string>

// The device data a login page asks for, as compact JSON of the standard parameters.
class TovraSDKGetDeviceDataModel {
  public:
    std::string getDeviceData() const;
};
