#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/TovraError.h"

// What a module request or page hands back: the result dictionary, the answer's bytes, the
// answer's own dictionary, the error (none on success) and the request's service tag.
using TovraResponseBlock = std::function<void(
    const nlohmann::json& result, const std::string& data, const nlohmann::json& response,
    const std::optional<TovraError>& error, const std::string& tag)>;
