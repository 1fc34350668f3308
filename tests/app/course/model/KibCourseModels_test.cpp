/*
 * Checks how the course list reply and the two study records pass between JSON and their model
 * objects. Reading is lenient: a value of the wrong kind gives an empty or zero field, or stays as
 * it came, and an unknown key is logged. Writing goes two ways: a dictionary that leaves out unset
 * fields, and for the statistic record also an array in which position gives the meaning. Tests
 * that judge the log create the LogCapture before the model, since lines are written while the
 * JSON is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/model/KibCourses.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// Numbers may come as text or as numbers: "37.5" and 100 both end up in percent, "1" and 0 in
// stuType. The key "description" is read through courseDescription(). The second item lacks
// several keys, and the empty log shows that missing keys are accepted in silence.
TEST(KibCoursesTest, BuildsTheCourseListReply) {
    LogCapture log;
    auto courses = makeModel<KibCourses>(json::parse(R"({
        "page":{"page_size":20,"current_page":1,"total_size":2},
        "items":[
          {"id":"1","stuType":"1","title":"领导力提升","type":"video","description":"课程简介",
           "courseId":"bag-42","imageUrl":"res-9","progress":0,"percent":"37.5"},
          {"id":"2","stuType":0,"title":"公文写作","type":"DOCUMENT","percent":100}
        ]})"));
    ASSERT_EQ(courses->items()->size(), 2u);
    const auto& first = *(*courses->items())[0];
    EXPECT_EQ(first.stuType(), 1);
    EXPECT_EQ(first.type(), "video");
    EXPECT_EQ(first.typeTranslate(), "视频");
    EXPECT_EQ(first.courseDescription(), "课程简介");
    EXPECT_EQ(first.courseId(), "bag-42");
    EXPECT_DOUBLE_EQ(first.percent(), 37.5);
    const auto& second = *(*courses->items())[1];
    EXPECT_EQ(second.stuType(), 0);
    EXPECT_EQ(second.typeTranslate(), "文档");
    EXPECT_DOUBLE_EQ(second.percent(), 100);
    EXPECT_EQ(courses->page()->page_size(), 20);
    EXPECT_TRUE(log.lines().empty());
}

// The kind is matched as a whole without regard to case, so "Video" and "course" both find a
// label. Nothing is trimmed, so " video" finds none, and a number, null or an array gives null
// instead of failing. type() keeps the value exactly as it came, even when no label exists.
TEST(KibCourseTest, KindLabelsByUpperCaseKind) {
    struct Case {
        json type;
        json label;
    } cases[] = {
        {"DOCUMENT", "文档"}, {"Video", "视频"},  {"course", "课程"},
        {"subject", "专题"},  {"case", "案例"},   {"community", "社区分档"},
        {"AUDIO", nullptr},   {"", nullptr},      {" video", nullptr},
        {7, nullptr},         {nullptr, nullptr}, {json::array(), nullptr},
    };
    for (const auto& c : cases) {
        auto course = makeModel<KibCourse>(json{{"type", c.type}});
        EXPECT_EQ(course->typeTranslate(), c.label) << c.type;
        EXPECT_EQ(course->type(), c.type);
    }
}

// Fields with a number type fall back to 0 for an object, for null or for text such as "abc",
// while title keeps even an array. Only the unknown key is logged, not the bad values.
TEST(KibCourseTest, HostileValuesGiveEmptyFields) {
    LogCapture log;
    auto course = makeModel<KibCourse>(json::parse(
        R"({"stuType":{"a":1},"percent":"abc","progress":null,"title":["x"],"extra":1})"));
    EXPECT_EQ(course->stuType(), 0);
    EXPECT_DOUBLE_EQ(course->percent(), 0);
    EXPECT_DOUBLE_EQ(course->progress(), 0);
    EXPECT_EQ(course->title(), json::array({"x"}));
    EXPECT_THAT(log.lines(), ElementsAre(LogCapture::error("key(KibCourse.extra) is not found")));
    // Elements that are no objects still become courses with null fields, so the list keeps its
    // length: 1 and null give two entries. A null page stays a null pointer, which a caller has to
    // check.
    auto list = makeModel<KibCourses>(json::parse(R"({"items":[1,null],"page":null})"));
    EXPECT_FALSE(list->page());
    ASSERT_EQ(list->items()->size(), 2u);
    EXPECT_TRUE((*list->items())[0]->courseId().is_null());
}

// Set and empty are different things: user_id and remote_host were given "" and are sent, while
// resource_id was never set and its key is absent. A fresh record therefore gives an empty
// dictionary.
TEST(KibCourseLearnProgressTest, DictionaryHoldsOnlyTheFieldsThatAreSet) {
    KibCourseLearnProgress record;
    record.set_id("0F3C2E4A-6B1D-4C8E-9A7F-2D5B8E1C4A90");
    record.setUser_id("");
    record.setResourceType(7);
    record.setProgress(900000.0);
    record.setDeviceType(4);
    record.setDate(1474345678000LL);
    record.setRemote_host("");
    record.setDomain("velmar");
    auto sent = record.toDictionary();
    EXPECT_EQ(sent, json::parse(R"({"_id":"0F3C2E4A-6B1D-4C8E-9A7F-2D5B8E1C4A90","user_id":"",
        "resourceType":7,"progress":900000.0,"deviceType":4,"date":1474345678000,
        "remote_host":"","domain":"velmar"})"));
    EXPECT_FALSE(sent.contains("resource_id"));
    EXPECT_TRUE(KibCourseLearnProgress().toDictionary().empty());
}

// All nine keys read are written back, the empty remote_host among them, so a stored record can be
// sent again without loss. A record read from an empty object has a null _id, not an empty text.
TEST(KibCourseLearnProgressTest, ReadBackRecordKeepsItsValues) {
    auto record = makeModel<KibCourseLearnProgress>(json::parse(
        R"({"_id":"abc","user_id":"u1","resource_id":"r1","resourceType":7,"progress":90000,
            "deviceType":4,"date":1474345678000,"remote_host":"","domain":"velmar"})"));
    EXPECT_EQ(record->_id(), "abc");
    EXPECT_EQ(record->progress(), 90000);
    EXPECT_EQ(record->toDictionary().size(), 9u);
    EXPECT_TRUE(makeModel<KibCourseLearnProgress>(json::parse("{}"))->_id().is_null());
}

// The getter is a callable that is not bound to the record it came from, so it can be kept and
// applied to others. An undeclared key gives an empty getter, which must be tested before it is
// called. "progress" shows that the lookup goes by class: one record declares it, the other does
// not.
TEST(KibCourseRecordTest, PropertyGetterReadsDeclaredFieldsOnly) {
    KibCourseStatistic record;
    record.setType("trace");
    auto getter = record.propertyGetterWithKey("type");
    ASSERT_TRUE(getter);
    EXPECT_EQ(getter(record), "trace");
    EXPECT_FALSE(record.propertyGetterWithKey("description"));
    EXPECT_FALSE(record.propertyGetterWithKey("progress"));
    EXPECT_TRUE(KibCourseLearnProgress().propertyGetterWithKey("progress"));
    // A reader of one record class asked of another class reads nothing.
    KibCourseLearnProgress progress;
    EXPECT_TRUE(getter(progress).is_null());
}

// The array carries no keys, so trace_id and remote_host keep their places as empty texts; leaving
// one out would shift the values behind it.
TEST(KibCourseStatisticTest, PayloadIsTheSixValuesInWireOrder) {
    KibCourseStatistic record;
    record.setResource_type(7);
    record.setType("start");
    record.setUser_id("u1");
    record.setResource_id("r1");
    record.setTrace_id("");
    record.setRemote_host("");
    EXPECT_EQ(record.saveAndUpdatePayload(), json::parse(R"([7,"start","u1","r1","",""])"));
    EXPECT_EQ(record.toDictionary(), json::parse(R"({"resource_type":7,"type":"start",
        "user_id":"u1","resource_id":"r1","trace_id":"","remote_host":""})"));
}

}  // namespace
