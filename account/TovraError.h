#pragma once

#include <cstdint>
#include <string>

// What the account module reports instead of a result: a negative code and its "msg" text.
struct TovraError {
    std::int64_t code = 0;
    std::string msg;
};
