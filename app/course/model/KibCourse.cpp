/*
 * Maps a course's JSON names to its fields and derives the label shown for its kind. Reading
 * "type" fills two fields at once, the raw kind and its label, so the list cell can show the label
 * without knowing the kinds.
 */
#include "app/course/model/KibCourse.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/gateway/model/ModelKeyTable.h"

nlohmann::json KibCourse::typeTranslateFor(const nlohmann::json& type) {
    static const std::pair<const char*, const char*> labels[] = {
        {"DOCUMENT", "文档"}, {"VIDEO", "视频"}, {"COURSE", "课程"},
        {"SUBJECT", "专题"},  {"CASE", "案例"},  {"COMMUNITY", "社区分档"},
    };
    // Null stands for "no label" here and at the end of the function.
    if (!type.is_string()) return nullptr;
    std::string upper = type.get<std::string>();
    // Makes the lookup independent of case: "video" becomes "VIDEO" and gives "视频". The parameter
    // is unsigned char because toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& [kind, label] : labels) {
        if (upper == kind) return label;
    }
    return nullptr;
}

const ModelKeyTable& KibCourse::keyTable() const {
    using T = KibCourse;
    // Built on the first call and shared by all courses. Both "description" and
    // "courseDescription" fill the same field.
    static const ModelKeyTable table = ModelKeyTable("KibCourse")
                                           .key("id", &T::id_)
                                           .key("stuType", &T::stuType_)
                                           .key("title", &T::title_)
                                           .convert<T>("type",
                                                       [](T& course, const nlohmann::json& value) {
                                                           course.type_ = value;
                                                           // Keeps the label in step with the kind: an unknown
                                                           // kind sets it to null rather than leaving an
                                                           // earlier label.
                                                           course.typeTranslate_ =
                                                               typeTranslateFor(value);
                                                       })
                                           .key("typeTranslate", &T::typeTranslate_)
                                           .key("description", &T::courseDescription_)
                                           .key("courseDescription", &T::courseDescription_)
                                           .key("courseId", &T::courseId_)
                                           .key("imageUrl", &T::imageUrl_)
                                           .key("progress", &T::progress_)
                                           .key("percent", &T::percent_);
    return table;
}
