#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/gateway/KibPayload.h"

namespace platform {
class ViewController;
}

// The class links: an online class opens its detail for an enrolled user and its enrolment page
// for others; an offline class opens its home for a member and its enrolment detail for others.
// Both ask the server first, under a busy overlay; the opener page is held weakly meanwhile, and
// the overlay is settled whether or not the page is still there.
class ZoneClassLinkOpener {
  public:
    static constexpr const char* kLoadingText = "获取培训班信息中";
    static constexpr const char* kInvalidClassText = "无效的培训班";
    static constexpr const char* kUnderReviewText = "培训班正在审核中";

    static void openOnlineClass(platform::ViewController& opener, const std::string& classId);
    static void openOfflineClass(platform::ViewController& opener, const std::string& classId);

    // What an answer opens, decided before anything is shown.
    struct Outcome {
        enum class Kind { Error, Push, Present };
        Kind kind = Kind::Error;
        // Error: the overlay's text. Push, Present: the page and its arguments.
        std::string text;
        std::string pageClass;
        nlohmann::json arguments = nlohmann::json::object();
        // The page returns to the opener when its flow ends.
        bool takesOrigin = false;
        // The opener's back item loses its text, so the next page's back button shows none.
        bool emptyBackTitle = false;
    };
    static Outcome onlineClassOutcome(const KibPayload::Answer& answer);
    static Outcome offlineClassOutcome(const KibPayload::Answer& answer);

  private:
    static void show(const std::weak_ptr<platform::ViewController>& opener, const Outcome& outcome);
};
