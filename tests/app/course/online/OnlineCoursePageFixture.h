#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/course/online/WyxRevCourseViewController.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"
#include "tests/app/course/CoursePageFixture.h"

namespace course::test {

inline constexpr const char* kIntro = "knowledge.resourcebag.getresoucebagbyids";
inline constexpr const char* kTaskId = "t2001-2";

// The online course page of a task of the demo's online class, opened as the class's details
// tab opens it.
class OnlineCoursePageFixture : public CoursePageFixture {
  protected:
    std::shared_ptr<WyxRevCourseViewController> open(const std::string& resId = "r3001") {
        page = platform::make<WyxRevCourseViewController>();
        page->setClassDetail(makeModel<WyxRevClassDetail>(nlohmann::json{{"id", "o2001"}}));
        page->setTask(makeModel<WyxRevTask>(nlohmann::json{
            {"id", kTaskId}, {"name", "数字化转型概论"}, {"type", 2}, {"resId", resId}}));
        // A second on the clock: the loading is done and the first chapter plays.
        push(page);
        return page;
    }
    // An item of the demo's two-second clip.
    static nlohmann::json clipJson(const std::string& resource) {
        return {{"name", "片段" + resource},
                {"resourceid", resource},
                {"type", 7},
                {"duration", 1},
                {"playList", {{"SOURCE", proxy("/home/file/voice.mp3?r=" + resource)}}}};
    }
    // The study records the gateway received, in order. A progress record goes out beside the
    // "end" record on another connection, so the two may arrive either way round.
    std::vector<std::string> studyRecords() {
        std::vector<std::string> records;
        for (auto& event : studyEvents()) {
            if (event.rfind("progress ", 0) != 0) records.push_back(std::move(event));
        }
        return records;
    }
    // The value of the progress record of the resource; -1 when none came, -2 for more than one.
    double progressSent(const std::string& resource) {
        const std::string head = "progress " + resource + " ";
        double value = -1;
        for (const auto& event : studyEvents()) {
            if (event.rfind(head, 0) != 0) continue;
            if (value != -1) return -2;
            value = std::stod(event.substr(head.size()));
        }
        return value;
    }
    std::string currentResource() const {
        const auto current = page ? page->currentVC() : nullptr;
        if (!current || !current->courseDetail()) return "";
        return platform::Json::text(current->courseDetail()->resourceid()).value_or("");
    }

    std::shared_ptr<WyxRevCourseViewController> page;
};

}  // namespace course::test
