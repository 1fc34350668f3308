#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "account/TovraError.h"

// The login chain's pair of callbacks: one dictionary on success, one module error on failure.
struct TovraChainCallbacks {
    using Success = std::function<void(const nlohmann::json&)>;
    using Failure = std::function<void(const TovraError&)>;
    // A login's result dictionary, its keys in the order the result layer copied them.
    using LoginSuccess = std::function<void(const nlohmann::ordered_json&)>;
};
