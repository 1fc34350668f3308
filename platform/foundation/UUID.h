#pragma once

#include <string>

namespace platform {

// Random (version 4) UUIDs in the platform's text form: 36 characters, upper-case hexadecimal
// digits grouped 8-4-4-4-12.
class UUID {
  public:
    static std::string UUIDString();
};

}  // namespace platform
