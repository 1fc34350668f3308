/*
 * Checks how a class's sign-up detail is read from JSON and what is concluded from it. The mapper
 * turns a reply into a model whose values are texts, and the model's yes-or-no answers are worked
 * out from those texts. One test reads the demo's own data, the other a table of odd replies.
 */
#include "app/enrolment/model/SignupDetailModel.h"
#include "platform/foundation/ProgramTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/foundation/JsonModelMapper.h"

namespace {

using json = nlohmann::json;
using platform::JsonModelMapper;

TEST(SignupDetailModelTest, TheDemoDetailReadsEveryValueAsText) {
    std::ifstream in(
        platform::ProgramTree::path("/demo/data/services/kib.extra.getextrainfo.json"));
    auto model = JsonModelMapper::map<SignupDetailModel>(
                     // The demo's answer for any class it has no entry of its own for.
                     json::parse(in, nullptr, false)["answers"].back().value("payload", json()))
                     .value;
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->namesClass());
    EXPECT_EQ(model->trainName(), "新任干部培训班");
    EXPECT_EQ(model->trainStatus(), "1");
    EXPECT_EQ(model->userChecked(), "0");
    EXPECT_EQ(model->signupEndDate(), "2026-12-14");
    EXPECT_TRUE(model->isEnrolled());
    EXPECT_FALSE(model->awaitsApproval());
}

// Numbers count like their texts, so -1 means enrolled and 1 awaits approval. Status 0, words and
// arrays don't enrol, and the approval text must match whole: 10 is not 1. A null id names no
// class.
TEST(SignupDetailModelTest, StandingAndApprovalFollowTheTexts) {
    const struct {
        json reply;
        bool namesClass, enrolled, awaits;
    } cases[] = {
        {json::object(), false, false, false},
        {{{"trainId", "c1001"}, {"trainStatus", "0"}}, true, false, false},
        {{{"trainId", "c1001"}, {"trainStatus", "2"}, {"userChecked", "1"}}, true, true, true},
        {{{"trainId", nullptr}, {"trainStatus", -1}, {"userChecked", 1}}, false, true, true},
        {{{"trainStatus", "已报名"}, {"userChecked", "10"}}, false, false, false},
        {{{"trainStatus", json::array()}, {"userChecked", json::object()}}, false, false, false},
    };
    for (const auto& c : cases) {
        auto model = JsonModelMapper::map<SignupDetailModel>(c.reply).value;
        ASSERT_TRUE(model) << c.reply;
        EXPECT_EQ(model->namesClass(), c.namesClass) << c.reply;
        EXPECT_EQ(model->isEnrolled(), c.enrolled) << c.reply;
        EXPECT_EQ(model->awaitsApproval(), c.awaits) << c.reply;
    }
    // A reply that isn't an object gives no model, unlike the empty object above, which gives one
    // that answers no throughout.
    EXPECT_FALSE(JsonModelMapper::map<SignupDetailModel>(json("c1001")).value);
}

}  // namespace
