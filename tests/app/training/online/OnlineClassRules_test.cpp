// The online class's rules apart from its pages: where a task leads, the state texts and days
// left, the icons and details, the ring and header texts, the star touch, the praise update,
// the comment paging and the certificate picture's address.
#include <gtest/gtest.h>

#include "app/course/model/WyxRevClassComments.h"
#include "app/course/model/WyxRevCommentPaging.h"
#include "app/course/model/WyxRevPraiseUpdate.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/WyxRevTask.h"
#include "app/training/online/WyxCRevCourseHeaderCell.h"
#include "app/training/online/WyxClassDetailCertificateController.h"
#include "app/training/online/WyxClassDetailHomeController.h"
#include "app/training/online/WyxClassDetailTopView.h"
#include "app/training/online/WyxRevClassProgressView.h"
#include "app/training/online/WyxRevCourseCell.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/StarRatingView.h"

namespace {

using json = nlohmann::json;
using Route = WyxClassDetailHomeController::TaskRoute;

// Builds the row through makeModel, so the cases use the server's key names, such as restype, and
// pass through the same conversions as a real reply.
std::shared_ptr<WyxRevTask> task(json fields) {
    return makeModel<WyxRevTask>(fields);
}

TEST(OnlineClassRules, TaskRouting) {
    // Only type 2 rows lead anywhere. Within them restype decides: 3 and 4 open the questionnaire,
    // 6 and 7 the exam at either end of the progress range, and an unknown 9 falls back to the
    // course page. restype 5 also depends on progress, 99.5 giving Homework and 100 giving Exam.
    const struct {
        json fields;
        Route route;
    } cases[] = {
        {{{"type", 1}, {"restype", 0}}, Route::None},
        {{{"type", 3}, {"restype", 0}}, Route::None},
        {{{"type", 2}, {"restype", 0}}, Route::Course},
        {{{"type", 2}, {"restype", 1}}, Route::Course},
        {{{"type", 2}, {"restype", 2}}, Route::Course},
        {{{"type", 2}, {"restype", 9}}, Route::Course},
        {{{"type", 2}, {"restype", 3}}, Route::Questionnaire},
        {{{"type", 2}, {"restype", 4}}, Route::Questionnaire},
        {{{"type", 2}, {"restype", 5}, {"progress", 99.5}}, Route::Homework},
        {{{"type", 2}, {"restype", 5}, {"progress", 100}}, Route::Exam},
        {{{"type", 2}, {"restype", 6}, {"progress", 0}}, Route::Exam},
        {{{"type", 2}, {"restype", 7}, {"progress", 100}}, Route::Exam},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WyxClassDetailHomeController::routeFor(*task(c.fields)), c.route)
            << c.fields.dump();
    }
}

TEST(OnlineClassRules, HeaderStatusAndRemainingDays) {
    // The deadline texts carry no zone, so the device's zone is fixed before the formatters are
    // made and used. The setting is shared by the process and outlives this test.
    platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
    const platform::DateFormatter formatter(WyxCRevCourseHeaderCell::kDeadlineFormat);
    // 2026-12-16 10:00:00 in the device's zone.
    const double now =
        *platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString("2026-12-16 10:00:00");
    // The day counts fit cutting the distance to whole days toward zero and adding one. Three days
    // and eight hours give 3 + 1 = 4; eight hours ahead and six hours ago both give 0 + 1 = 1;
    // thirty-six hours ago gives -1 + 1 = 0, which is shown as overdue. A null or empty date means
    // no deadline, but unreadable text counts as overdue.
    const struct {
        long long status;
        json endDate;
        const char* text;
    } cases[] = {
        {0, "2026-12-20 10:00:00", "未开始"},
        {1, nullptr, "进行中"},
        {1, "", "进行中"},
        {1, "2026-12-19 18:00:00", "剩余：4天"},  // three days and hours ahead
        {1, "2026-12-16 18:00:00", "剩余：1天"},  // the 24-hour reading of 18:00
        {1, "2026-12-16 04:00:00", "剩余：1天"},  // six hours ago
        {1, "2026-12-14 22:00:00", "已超时"},     // thirty-six hours ago
        {1, "not a date", "已超时"},
        {2, nullptr, "已完成"},
        {3, nullptr, "逾期完成"},
        {4, nullptr, "逾期未完成"},
        {5, nullptr, "未通过"},
        {6, nullptr, "逾期未通过"},
        {7, nullptr, ""},
    };
    for (const auto& c : cases) {
        // now is passed in rather than read from the clock, so the expected days do not change
        // with the day the test runs.
        auto row = task({{"type", 1}, {"status", c.status}, {"endDate", c.endDate}});
        EXPECT_EQ(WyxCRevCourseHeaderCell::headerStatusText(*row, formatter, now), c.text)
            << c.status << " " << c.endDate.dump();
    }
}

TEST(OnlineClassRules, IconsDetailsAndExamStates) {
    // duration means something different for each restype: 45 is minutes for 0, 12 and 3 are pages
    // for 1 and 2, and 60 is the pass mark in the evaluated exam row. The exam text is compared
    // only for the rows that isExam accepts, so the empty ones elsewhere are just fillers.
    const struct {
        json fields;
        const char* icon;
        const char* detail;
        const char* exam;
    } cases[] = {
        {{{"restype", 0}, {"duration", 45}}, "视频", "45分钟", ""},
        {{{"restype", 1}, {"duration", 12}}, "文档", "12页", ""},
        {{{"restype", 2}, {"duration", 3}}, "案例", "3页", ""},
        {{{"restype", 3}}, "问卷", "", ""},
        {{{"restype", 4}}, "外链", "", ""},
        {{{"restype", 5}}, "作业", "", ""},
        {{{"restype", 6}, {"duration", 60}, {"isEvaluation", false}, {"progress", 0}},
         "考试",
         "",
         "未报名"},
        {{{"restype", 7}, {"duration", 0}, {"isEvaluation", true}, {"progress", 50}, {"status", 2}},
         "考试",
         "",
         "已报名"},
        {{{"restype", 6},
          {"duration", 60},
          {"isEvaluation", true},
          {"progress", 30},
          {"status", 5}},
         "考试",
         "及格：60分",
         "未通过"},
        {{{"restype", 7}, {"progress", 30}, {"status", 9}}, "考试", "", ""},
        {{{"restype", 8}, {"duration", 5}}, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto row = task(c.fields);
        EXPECT_EQ(WyxRevCourseCell::iconName(row->resType()), c.icon) << c.fields.dump();
        EXPECT_EQ(WyxRevCourseCell::detailText(*row), c.detail) << c.fields.dump();
        if (WyxRevCourseCell::isExam(row->resType()))
            EXPECT_EQ(WyxRevCourseCell::examStatusText(*row), c.exam) << c.fields.dump();
    }
}

TEST(OnlineClassRules, RingAndHeaderTexts) {
    // The ring rounds to a whole percent, so 45.5 becomes 46% and 44.4 becomes 44%. The header
    // keeps the decimal where there is one and writes 50 without it.
    EXPECT_EQ(WyxRevClassProgressView::percentText(45.5), "46%");
    EXPECT_EQ(WyxRevClassProgressView::percentText(0), "0%");
    EXPECT_EQ(WyxRevClassProgressView::percentText(44.4), "44%");
    EXPECT_EQ(WyxClassDetailTopView::progressText(45.5), "已完成：45.5%");
    EXPECT_EQ(WyxClassDetailTopView::progressText(50), "已完成：50%");
    EXPECT_EQ(WyxClassDetailTopView::progressText(33.3), "已完成：33.3%");

    WyxRevClassProgressView ring;
    ring.setProgress(45.5);
    // Progress runs from 0 to 100 but the stroke from 0 to 1, hence 45.5 / 100 = 0.455.
    EXPECT_DOUBLE_EQ(ring.progressLayer()->strokeEnd(), 0.455);
    EXPECT_FALSE(ring.containerView()->isHidden());
    EXPECT_TRUE(ring.finishImageView()->isHidden());
    // At 100 the ring with its text gives way to the finish image; the two are not shown together.
    ring.setProgress(100);
    EXPECT_TRUE(ring.containerView()->isHidden());
    EXPECT_FALSE(ring.finishImageView()->isHidden());
}

TEST(OnlineClassRules, StarTouchGivesTheValue) {
    const struct {
        double fraction;
        double value;
    } cases[] = {{0.62, 3.5}, {0.70, 4}, {0.06, 0.5}, {0.10, 1}, {0, 0}, {1.0, 5}};
    // Over a width of 250 each of the five stars takes 50. A touch at 0.62 is 155, or 3.1 stars,
    // and goes up to 3.5. One at 0.70 is 175, exactly 3.5 stars, and already gives 4. A touch at 0
    // stays 0, so clearing the mark is possible.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(platform::StarRatingView::valueForTouch(c.fraction * 250, 250, 5, true),
                         c.value)
            << c.fraction;
    }
    // Whole stars round up; the driver's touch for a value gives that value back.
    EXPECT_DOUBLE_EQ(platform::StarRatingView::valueForTouch(0.62 * 250, 250, 5, false), 4);
    // Steps of 0.5 are exact in binary, so the loop does reach 5. Because a touch exactly on 3.5
    // stars gives 4, fractionForValue has to return a point short of that edge for the value to
    // come back unchanged.
    for (double value = 0; value <= 5; value += 0.5) {
        const double at = platform::StarRatingView::fractionForValue(value, 5) * 250;
        EXPECT_DOUBLE_EQ(platform::StarRatingView::valueForTouch(at, 250, 5, true), value);
    }
}

TEST(OnlineClassRules, PraiseUpdate) {
    using State = WyxRevPraiseUpdate::State;
    EXPECT_EQ(WyxRevPraiseUpdate::after({false, 4}, true), (State{true, 5}));
    EXPECT_EQ(WyxRevPraiseUpdate::after({true, 5}, false), (State{false, 4}));
    // The count is limited at 0, so withdrawing from an inconsistent state does not make it
    // negative.
    EXPECT_EQ(WyxRevPraiseUpdate::after({true, 0}, false), (State{false, 0}));

    // Requests are tracked by record id. Each begin that returned true needs its end, on failure
    // as well, or that record would refuse further taps.
    WyxRevPraiseUpdate running;
    EXPECT_TRUE(running.begin("c1"));
    EXPECT_FALSE(running.begin("c1"));  // a second tap while the first runs
    EXPECT_TRUE(running.begin("c2"));   // another record is free
    running.end("c1");                  // answered, success or failure
    EXPECT_TRUE(running.begin("c1"));
    // The second argument adds the two trailing spaces that the button's title has after a tap.
    EXPECT_EQ(WyxClassDetailHomeController::praiseTitle(4, false), " 4");
    EXPECT_EQ(WyxClassDetailHomeController::praiseTitle(5, true), " 5  ");
}

TEST(OnlineClassRules, CommentPaging) {
    // Pages count from 0, so a fresh paging asks for page 0 first.
    WyxRevCommentPaging paging;
    EXPECT_EQ(paging.nextPage(), 0);
    EXPECT_EQ(platform::Json::integer(paging.pageForMore()->page_size()), 20);
    auto reply = [](long long numbers, long long totalPages) {
        return makeModel<WyxRevClassComments>(
            json{{"numbers", numbers}, {"totalPages", totalPages}, {"content", json::array()}});
    };
    // The result tells the caller whether the reply replaces the list; false means its comments
    // are appended. numbers is the page just received: after page 0 of 3 the next is 1, and after
    // page 2 the next would be 3, which equals totalPages, so nothing more is left.
    EXPECT_FALSE(paging.takeReply(*reply(0, 3), false));  // appended
    EXPECT_EQ(paging.nextPage(), 1);
    EXPECT_TRUE(paging.hasMore());
    EXPECT_FALSE(paging.takeReply(*reply(1, 3), false));
    EXPECT_EQ(paging.nextPage(), 2);
    EXPECT_TRUE(paging.hasMore());
    EXPECT_FALSE(paging.takeReply(*reply(2, 3), false));
    EXPECT_FALSE(paging.hasMore());
    // A pull-down asks page 0 again, and its reply replaces the list.
    EXPECT_EQ(platform::Json::integer(paging.pageForRefresh()->current_page()), 0);
    // Asking for a refresh lifts the end reached above before any reply has come.
    EXPECT_TRUE(paging.hasMore());
    // The flag marks this as the reply to a refresh, so the old comments are replaced. Page 0 of 1
    // is also the last one.
    EXPECT_TRUE(paging.takeReply(*reply(0, 1), true));
    EXPECT_FALSE(paging.hasMore());
}

TEST(OnlineClassRules, CertificatePictureIdIsOnePathSegment) {
    // The setting is shared by the process, so the address is set here instead of relying on what
    // another test left behind.
    platform::Settings::shared().set("resourceProxy.address", "http://127.0.0.3:8080");
    EXPECT_EQ(WyxClassDetailCertificateController::pictureAddress("cer-1.png"),
              "http://127.0.0.3:8080/player/img/original/cer-1.png");
    // Slashes, the question mark, the equals sign and the hash are percent-encoded, while the dots
    // stay. The whole id therefore remains a single segment below original/ and starts neither a
    // query nor a fragment.
    EXPECT_EQ(WyxClassDetailCertificateController::pictureAddress("../../home/file/x?a=1#b"),
              "http://127.0.0.3:8080/player/img/original/..%2F..%2Fhome%2Ffile%2Fx%3Fa%3D1%23b");
}

}  // namespace
