#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// A type's name as written in the source ("KibCardViewController", "platform::View"), for log
// lines that name an object's class.
std::string typeName(const std::type_info& type);

}  // namespace platform
