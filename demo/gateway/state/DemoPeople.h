#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace demo {

class DemoData;

// The demo's one record of each user (data/people.json): every service that shows a user's
// name, post, company or avatar takes it from here, so a user reads the same everywhere. The
// avatar is a full address on the personal home site.
class DemoPeople {
  public:
    // The user state's key under which a user's own profile changes are kept.
    static constexpr const char* kSavedProfileKey = "profile";

    static std::optional<nlohmann::json> person(const DemoData& data, std::string_view userId);
};

void installPeopleState(class StatefulAnswers& answers);

}  // namespace demo
