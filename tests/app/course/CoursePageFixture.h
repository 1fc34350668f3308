#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace course::test {

inline constexpr const char* kStudy = "study.saveandupdate";
inline constexpr const char* kSync = "learn.progress.sync";
inline constexpr const char* kReadBack = "learn.progress.findbyuserandresourceid";
inline constexpr const char* kItems = "knowledge.resourcebag.getresourceitem";
inline constexpr const char* kList = "kib.onlinecourse.newlist";

// The course pages' tests: the signed-in demo user on the app's navigation controller, items
// whose streams and pages are the demo proxy's, and what the learning service received in order.
class CoursePageFixture : public training::test::TrainingPageFixture {
  protected:
    static std::string proxy(const std::string& path) {
        return platform::Settings::shared().string("resourceProxy.address") + path;
    }
    // An item of a stream of about 120 s, two minutes long, as the server sends it.
    static nlohmann::json videoJson(double progress = 0, const std::string& resource = "r701") {
        return {{"name", "视频" + resource},
                {"resourceid", resource},
                {"type", 7},
                {"duration", 2},
                {"playList", {{"720P", proxy("/home/file/lecture.mp3")}}},
                {"progress", progress}};
    }
    static std::shared_ptr<KibCourseDetail> videoItem(double progress = 0,
                                                      const std::string& resource = "r701") {
        return makeModel<KibCourseDetail>(videoJson(progress, resource));
    }
    static std::shared_ptr<KibCourseDetail> documentItem(int pages, double progress = 0,
                                                         const std::string& resource = "r702") {
        nlohmann::json list = nlohmann::json::object();
        for (int i = 1; i <= pages; ++i) {
            list[std::to_string(i)] = proxy("/player/img/open/photo.png/resolution/750x1334");
        }
        return makeModel<KibCourseDetail>(nlohmann::json{{"name", "文档" + resource},
                                                         {"resourceid", resource},
                                                         {"type", 4},
                                                         {"playList", list},
                                                         {"progress", progress}});
    }
    // The study records and progress the gateway received, in order: "start r701 <trace id>",
    // "progress r701 <value>". A session's progress, its end and the next item's start leave
    // together as separate requests and may reach the gateway in any order, so each such run
    // reads as they were sent: progress, then end, then the other item's start.
    std::vector<std::string> studyEvents() {
        std::vector<std::string> events;
        for (const auto& call : gateway().recorder().calls()) {
            // A call refused for its session key goes out again, and one the gateway failed took
            // nothing: only what the gateway took counts.
            if (call.httpStatus != 200) continue;
            const auto& body = call.bodyJson;
            if (call.service == kStudy && body.is_array() && body.size() == 6) {
                events.push_back(body[1].get<std::string>() + " " + body[3].get<std::string>() +
                                 " " + body[4].get<std::string>());
            } else if (call.service == kSync && body.is_array() && !body.empty()) {
                events.push_back("progress " + body[0].value("resource_id", std::string("-")) +
                                 " " +
                                 WyxCourseContentBaseViewController::numberText(
                                     platform::Json::number(body[0]["progress"]).value_or(-1)));
            }
        }
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (std::size_t i = 0; i + 1 < events.size(); ++i) {
                if (!sentBefore(events[i + 1], events[i])) continue;
                std::swap(events[i], events[i + 1]);
                swapped = true;
            }
        }
        return events;
    }
    // Whether `later`, read after `earlier` in the same run, was sent before it.
    static bool sentBefore(const std::string& later, const std::string& earlier) {
        const auto resource = [](const std::string& event) {
            const auto from = event.find(' ') + 1;
            return event.substr(from, event.find(' ', from) - from);
        };
        const bool closing = later.starts_with("progress ") || later.starts_with("end ");
        if (later.starts_with("progress ") && earlier.starts_with("end ")) return true;
        return closing && earlier.starts_with("start ") && resource(later) != resource(earlier);
    }
    // Starts the page's video and lets it play that long on the virtual clock.
    void playFor(double seconds) {
        ASSERT_TRUE(tap("play"));
        settle();
        platform::RunLoop::main().runFor(seconds);
        settle();
    }
};

}  // namespace course::test
