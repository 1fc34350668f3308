/*
 * Builds the transfer models from literal JSON through makeModel and checks their getters, the
 * dictionaries they give back for requests, and the lines the mapping logs. The log counts as a
 * result: a LogCapture is set up before the model is made, so a reply key that has no field shows
 * up as a line and a fully known reply leaves none. The last test leaves the models aside and runs
 * the static conversions of KibTransferCode over edge values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/support/LogCapture.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/model/KibTransferCode.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// A "kib.pick.pickinfo" reply for the class's organiser.
json organiserPickReply() {
    // The top level holds the class's contact, and userPSVo one entry per trainee. The second
    // trainee has only three keys, which stands for a request without travel details.
    return json::parse(R"({"pickStatus":"5","userId":"u-1","userName":"赵主任","trainId":"c-1",
        "telephone":"13900000001","pickContactName":"钱老师","pickContactPhone":"0731-8888",
        "userPSVo":[
          {"userId":"u-2","userName":"孙学员","userStatus":"3","company":"长沙分公司",
           "telephone":"13900000002","arrivalDate":1474345678000,"vehicleTrips":"G1001",
           "arrivalAddr":"长沙南站","applyDate":1474300000000,"remark":"带行李"},
          {"userId":"u-3","userName":"周学员","userStatus":"1"}]})");
}

TEST(KibPickTest, OrganiserReplyCarriesEveryTraineesRequest) {
    LogCapture log;
    auto pick = makeModel<KibPick>(organiserPickReply());
    EXPECT_EQ(pick->pickStatus(), "5");
    EXPECT_EQ(pick->pickContactName(), "钱老师");
    ASSERT_EQ(pick->userPicks()->size(), 2u);
    const auto& first = *(*pick->userPicks())[0];
    EXPECT_EQ(first.arrivalAddr(), "长沙南站");
    // The date stays in milliseconds as received; turning it into seconds is left to
    // KibTransferCode.
    EXPECT_EQ(first.arrivalDate(), 1474345678000LL);
    EXPECT_EQ(KibTransferCode::statusLabel(first.userStatus()), "需要接送站");
    EXPECT_EQ(KibTransferCode::statusLabel((*pick->userPicks())[1]->userStatus()), "不需要接送站");
    // The second trainee lacks most keys and the log is still empty, so a missing key is silent
    // and only an unknown one is reported.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibPickTest, DictionaryIsTheFiveKeyRequestWithNulls) {
    // trainId and pickStatus are read from the reply but must not come back in the request, while
    // the absent remark must appear as null.
    auto pick = makeModel<KibPick>(json::parse(
        R"({"trainId":"c-1","transportation":"01","vehicleTrips":"G1001",
            "arrivalDate":1474345678000,"arivalAddr":"长沙南站","pickStatus":"3"})"));
    EXPECT_EQ(pick->dictionary(), json::parse(R"({"arrivalDate":1474345678000,
        "transportation":"01","arivalAddr":"长沙南站","remark":null,"vehicleTrips":"G1001"})"));
    // A model that was never filled still gives all five keys, so the shape of a request does not
    // depend on what was entered.
    EXPECT_EQ(KibPick().dictionary().size(), 5u);
}

TEST(KibSendTest, RequestAndReceiptDictionaries) {
    LogCapture log;
    auto send = makeModel<KibSend>(json::parse(
        R"({"sendStatus":"2","trainId":"c-1","sTransportation":"02","sVehicleTrips":"CZ3101",
            "sArrivalDate":1474900000000,"sArivalAddr":"黄花机场T2","sRemark":"",
            "sDepartureTime":1474890000000,"sendContactName":"钱老师","sAcceptDate":1})"));
    // An empty sRemark stays an empty string here; only a key that was absent turns into null, as
    // sDepartureAddr does below.
    EXPECT_EQ(send->dictionary(), json::parse(R"({"sArrivalDate":1474900000000,
        "sTransportation":"02","sArivalAddr":"黄花机场T2","sRemark":"","sVehicleTrips":"CZ3101"})"));
    // The receipt's two keys are kept apart from the trainee's five, so neither request carries
    // the other's fields.
    EXPECT_EQ(send->departureDictionary(),
              json::parse(R"({"sDepartureTime":1474890000000,"sDepartureAddr":null})"));
    EXPECT_EQ(KibSend().departureDictionary().size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibPickTest, UserPsVoNullGivesAnEmptyListAndAbsentLeavesNone) {
    struct Case {
        // Any userPSVo key gives a list, even when its value is null or a string; only a missing
        // key leaves the optional unset.
        const char* text;
        bool present;
        std::size_t size;
    } cases[] = {{R"({"userPSVo":null})", true, 0},
                 {R"({})", false, 0},
                 {R"({"userPSVo":[]})", true, 0},
                 {R"({"userPSVo":"x"})", true, 0},
                 {R"({"userPSVo":[7,null]})", true, 2}};
    for (const auto& c : cases) {
        auto pick = makeModel<KibPick>(json::parse(c.text));
        EXPECT_EQ(pick->userPicks().has_value(), c.present) << c.text;
        // The missing-key case has no list to dereference, hence the guard.
        if (pick->userPicks()) EXPECT_EQ(pick->userPicks()->size(), c.size) << c.text;
        auto send = makeModel<KibSend>(json::parse(c.text));
        EXPECT_EQ(send->userSends().has_value(), c.present) << c.text;
    }
    // An entry that is no dictionary still takes its place as a model with null fields, so
    // positions match the reply.
    auto odd = makeModel<KibSend>(json::parse(R"({"userPSVo":[{"sArrivalAddr":"站"},"x"]})"));
    EXPECT_EQ((*odd->userSends())[0]->sArrivalAddr(), "站");
    EXPECT_TRUE((*odd->userSends())[1]->userId().is_null());
}

// The own request reads arivalAddr and a trainee's entry reads arrivalAddr. Making the two
// spellings alike in the models would lose the station on one side.
TEST(KibPickTest, TheStationKeyIsSpelledDifferentlyOnEachSide) {
    LogCapture log;
    auto own = makeModel<KibPick>(json::parse(R"({"arrivalAddr":"长沙站"})"));
    EXPECT_TRUE(own->arivalAddr().is_null());
    auto trainee = makeModel<KibUserPick>(json::parse(R"({"arivalAddr":"长沙站"})"));
    EXPECT_TRUE(trainee->arrivalAddr().is_null());
    auto traineeSend = makeModel<KibUserSend>(json::parse(R"({"sArivalAddr":"长沙站"})"));
    EXPECT_TRUE(traineeSend->sArrivalAddr().is_null());
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibPick.arrivalAddr) is not found"),
                            LogCapture::error("key(KibUserPick.arivalAddr) is not found"),
                            LogCapture::error("key(KibUserSend.sArivalAddr) is not found")));
}

TEST(KibPickTest, AReplyThatIsNoDictionaryGivesAnEmptyRequest) {
    for (const char* text : {"null", "[]", "\"5\"", "0"}) {
        LogCapture log;
        auto pick = makeModel<KibPick>(json::parse(text));
        EXPECT_TRUE(pick->pickStatus().is_null()) << text;
        EXPECT_FALSE(pick->userPicks()) << text;
        // One line per model: the mapping stops at the wrong type and does not go on to report
        // keys.
        EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary")) << text;
    }
}

TEST(KibTransferCodeTest, TransportNamesStatusLabelsAndTimes) {
    struct Case {
        json code;
        const char* form;
        const char* detail;
    } cases[] = {{"03", "汽车", "汽车"}, {"01", "火车", "火车"}, {"02", "飞机", "飞机"},
                 {"04", "其他", "其他"}, {"05", "", "其他"},     {"1", "", "其他"},
                 {1, "", "其他"},        {nullptr, "", "其他"}};
    // With one argument an unknown code gives an empty name, with two it gives the fallback. Codes
    // are matched as exact strings, so "1" and the number 1 are both unknown although "01" is
    // known.
    for (const auto& c : cases) {
        EXPECT_EQ(KibTransferCode::transportationName(c.code), c.form) << c.code;
        EXPECT_EQ(KibTransferCode::transportationName(c.code, "其他"), c.detail) << c.code;
    }
    EXPECT_EQ(KibTransferCode::statusLabel("0"), "待定");
    EXPECT_EQ(KibTransferCode::statusLabel("2"), "已回执");
    EXPECT_EQ(KibTransferCode::statusLabel("4"), "行程变更");
    EXPECT_EQ(KibTransferCode::statusLabel("5"), "");
    // The number 3 gets no label, while the string "3" does.
    EXPECT_EQ(KibTransferCode::statusLabel(3), "");

    // The fraction is dropped, not rounded: both values give 1474345678.
    EXPECT_EQ(KibTransferCode::secondsFromMilliseconds(1474345678001LL),
              KibTransferCode::secondsFromMilliseconds(1474345678999LL));
    // Division goes towards zero, so -1.5 seconds becomes -1 and not -2.
    EXPECT_EQ(KibTransferCode::secondsFromMilliseconds(-1500), -1);
    EXPECT_EQ(KibTransferCode::secondsFromMilliseconds(nullptr), 0);
    EXPECT_EQ(KibTransferCode::secondsFromMilliseconds("1474345678000"), 1474345678);
    // 1474345678.9999 times 1000 is 1474345678999.9, and the rest after the point is cut off.
    EXPECT_EQ(KibTransferCode::millisecondsFromSeconds(1474345678.9999), 1474345678999LL);
    EXPECT_EQ(KibTransferCode::millisecondsFromSeconds(-0.0015), -1);
    // A value too large for 64 bits gives 0, since converting it directly would be undefined.
    EXPECT_EQ(KibTransferCode::millisecondsFromSeconds(1e300), 0);
}

}  // namespace
