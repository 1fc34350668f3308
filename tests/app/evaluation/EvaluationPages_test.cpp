// The evaluation pages driven as a person does on the in-process demo, its role-6 class c1003:
// a trainee's course stars and satisfaction form, the web evaluations, the administrator's
// summary with its publishing, details, advice and reminders, the questionnaire lists, the
// assessment page and an online class's questionnaire tasks. Each test asserts on the screen
// and on what the demo received.
#include <gtest/gtest.h>

#include "app/evaluation/model/EvaluationModel.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/evaluation/results/EvaluationFeedbackViewController.h"
#include "app/evaluation/results/EvaluationNotListViewController.h"
#include "app/evaluation/results/EvaluationViewController.h"
#include "app/evaluation/student/EvaluationStudentViewController.h"
#include "app/evaluation/student/WyxEvaluateStuParentController.h"
#include "app/evaluation/student/WyxEvaluateStuThirdController.h"
#include "app/evaluation/student/WyxRevEvaluateListController.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Settings.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;

constexpr const char* kClass = "c1003";
constexpr const char* kList = "kib.assess.list";
constexpr const char* kSave = "kib.assess.saveassessinfo";
constexpr const char* kAdvice = "kib.assess.advicelist";

// Each test pushes a page, acts through the screen driver, and calls advance() before it looks at
// the result. The helpers read three separate records: the screen text, the overlay messages and
// the gateway's recorded calls. A test can therefore show both that something appeared and that
// nothing was sent.
class EvaluationPagesTest : public training::test::TrainingPageFixture {
  protected:
    // The setting is written after the base set-up has run. Its value is a JSON array held as one
    // string.
    void SetUp() override {
        TrainingPageFixture::SetUp();
        platform::Settings::shared().set("web.cookieHosts", R"(["127.0.0.7", "127.0.0.35"])");
    }

    // Returns whatever page is on top after advance(), which need not be the page that was pushed.
    // That is why callers cast the result and assert on it before using it.
    platform::ViewController* open(const char* name, const KibPageArguments& arguments) {
        push(KibPageRegistry::shared().pageWithClassName(name, arguments));
        advance();
        return top();
    }
    platform::ViewController* openList() {
        return open("WyxRevEvaluateListController", {{"classId", kClass}});
    }
    // The class id goes in twice, once on its own and once inside mainClass next to the role code.
    platform::ViewController* openSummary() {
        return open("EvaluationViewController",
                    {{"classId", kClass},
                     {"type", 0},
                     {"mainClass", {{"class_id", kClass}, {"userRoleCode", 6}}}});
    }
    // One entry per recorded call, in call order, including calls that were answered with a
    // failure. Bodies are positional arrays, so tests pick out arguments by index.
    std::vector<json> bodies(const std::string& service) {
        std::vector<json> out;
        for (const auto& call : gateway().recorder().callsOf(service)) out.push_back(call.bodyJson);
        return out;
    }
    // Compares the whole overlay text, so the expected string must carry the kind in front of the
    // message, as in "info 请打分". A message with the wrong kind does not match.
    bool overlaid(const std::string& text) const {
        const auto all = overlays();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // An event without a label is kept as an empty string, so the length of the result is still
    // the number of events.
    static std::vector<std::string> labelsOf(const char* event) {
        std::vector<std::string> labels;
        for (const auto& e : platform::AnalyticsClient::shared().eventsNamed(event))
            labels.push_back(e.label.value_or(""));
        return labels;
    }
    ::testing::AssertionResult rate(double stars, const std::string& after = "") {
        // Without a text the form test moves the overall stars; with a text it moves the stars of
        // the item so named. The result is taken before advance() but judged after it, so a
        // failure prints the settled screen.
        const auto result = driver.rate(stars, after);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    ::testing::AssertionResult link(const std::string& text) {
        // Works like rate(), but follows a link inside the loaded web page. advance() lets the
        // navigation and any page closing it causes finish before the caller looks.
        const auto result = driver.webLink(text);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // Counts occurrences in the whole screen text. The search resumes one character after the last
    // hit, so overlapping hits would count too. Tests use it for differences, or to show that
    // exactly one row offers a control.
    std::size_t count(const std::string& text) const {
        const auto shown = screen();
        std::size_t n = 0;
        for (auto at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(EvaluationPagesTest, TheListShowsTheOverallEntryCoursesAndWebEvaluationsInOrder) {
    auto* list = dynamic_cast<WyxRevEvaluateListController*>(openList());
    ASSERT_TRUE(list);
    const auto shown = screen();
    // Each search starts where the previous text was found, so a text that appears only earlier on
    // the screen fails the test. This is what checks the order and not just the presence.
    std::size_t at = 0;
    for (const char* text :
         {"培训班总体满意度评估", "Python数据分析研修班", "Python基础语法", "数据清洗与可视化",
          "个性化评估：学习收获自评", "学习层评估：知识掌握测评"}) {
        const auto found = shown.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << shown;
        at = found;
    }
    // Five entries: the overall one, two courses and two web evaluations. The class name among the
    // texts above is not an entry of its own.
    EXPECT_EQ(list->totalArray().size(), 5u);
    // A single request on opening, with the class first and the user second.
    EXPECT_EQ(bodies(kList), (std::vector<json>{{kClass, "10001"}}));
}

TEST_F(EvaluationPagesTest, ACourseRatedInPlaceIsSentAloneAndTheListIsAskedAgain) {
    auto* list = dynamic_cast<WyxRevEvaluateListController*>(openList());
    ASSERT_TRUE(tap("Python基础语法"));
    advance();
    ASSERT_TRUE(shows("提交")) << screen();
    // Submitting without stars must stop at the hint. The empty list of save calls below proves
    // that no zero score went out.
    ASSERT_TRUE(tap("提交"));
    advance();
    EXPECT_TRUE(overlaid("info 请打分"));
    EXPECT_TRUE(bodies(kSave).empty());

    // Three stars show the word for the middle score, the same word that
    // EvaluationStars::statusWord gives for 3.
    ASSERT_TRUE(rate(3));
    EXPECT_TRUE(shows("一般")) << screen();
    ASSERT_TRUE(tap("提交"));
    advance();
    // The third argument holds only the course that was rated, although the list has a second
    // course; the fourth is an empty text. The score travels as the number 3, not as text.
    EXPECT_EQ(
        bodies(kSave),
        (std::vector<json>{{kClass, "10001", {{{"assessId", "ca3101"}, {"assessScore", 3}}}, ""}}));
    EXPECT_TRUE(overlaid("success 发表成功"));
    // The event is labelled with the class name, not with the course that was rated.
    EXPECT_EQ(labelsOf("iOS_Evaluate"), std::vector<std::string>{"Python数据分析研修班"});
    // The refresh closed the row and fetched again; the saved score comes back with it.
    EXPECT_EQ(callsOf(kList), 2u);
    EXPECT_EQ(list->spreadIndex(), WyxRevEvaluateListController::kNoSpread);
    // The row has to be opened again to see its stars. Three filled and two empty stars are the
    // score of 3 that was just saved.
    ASSERT_TRUE(tap("Python基础语法"));
    advance();
    EXPECT_TRUE(shows("★★★☆☆")) << screen();
}

TEST_F(EvaluationPagesTest, OneCourseRowIsOpenAtATimeAndAStrayTapClosesIt) {
    auto* list = dynamic_cast<WyxRevEvaluateListController*>(openList());
    ASSERT_TRUE(tap("Python基础语法"));
    advance();
    // The index runs over the whole list, where the overall entry holds 0, so the first course is
    // 1 and the second is 2.
    EXPECT_EQ(list->spreadIndex(), 1);
    ASSERT_TRUE(tap("数据清洗与可视化"));
    advance();
    EXPECT_EQ(list->spreadIndex(), 2);
    // A single submit button on the screen shows that opening the second row closed the first.
    EXPECT_EQ(count("提交"), 1u);
    // A tap on the row that is already open closes it, which sets the index back to kNoSpread.
    ASSERT_TRUE(tap("数据清洗与可视化"));
    advance();
    EXPECT_EQ(list->spreadIndex(), WyxRevEvaluateListController::kNoSpread);
    ASSERT_TRUE(tap("Python基础语法"));
    advance();
    // The page's own closing call is used here instead of a tap, with a row opened just before so
    // that there is something to close.
    list->closeSpread();
    advance();
    EXPECT_FALSE(shows("提交"));
}

TEST_F(EvaluationPagesTest, OverallStarsFillEveryItemUntilOneIsMovedByHand) {
    openList();
    ASSERT_TRUE(tap("培训班总体满意度评估"));
    advance();
    auto* form = dynamic_cast<EvaluationStudentViewController*>(top());
    ASSERT_TRUE(form) << screen();
    // Reads the model anew at each call, so the same lambda shows the scores before and after a
    // change.
    const auto scores = [form] {
        std::vector<long long> out;
        for (const auto& item : form->model()->tempList()) out.push_back(item->assessScore());
        return out;
    };
    ASSERT_TRUE(rate(4));
    // The overall item is the first of the four, and its 4 stars are copied to the other three.
    EXPECT_EQ(scores(), (std::vector<long long>{4, 4, 4, 4}));
    EXPECT_TRUE(shows("好")) << screen();
    // Moving the third item by hand ends the copying for all items, not just for this one. The
    // later 5 changes the first item only: 4, 4, 2, 4 becomes 5, 4, 2, 4.
    ASSERT_TRUE(rate(2, "师资教学水平"));
    ASSERT_TRUE(rate(5));
    EXPECT_EQ(scores(), (std::vector<long long>{5, 4, 2, 4}));

    ASSERT_TRUE(tap("发表评估"));
    advance();
    const auto sent = bodies(kSave);
    ASSERT_EQ(sent.size(), 1u);
    // The third argument carries one object per template item, in form order and with the scores
    // as they stood on the screen. The last item has isScore 0 and is still sent with its score
    // and its flag unchanged. No course entry is among them.
    EXPECT_EQ(sent[0][2], (json{{{"templateId", "t6101"}, {"assessScore", 5}, {"isScore", 1}},
                                {{"templateId", "t6102"}, {"assessScore", 4}, {"isScore", 1}},
                                {{"templateId", "t6103"}, {"assessScore", 2}, {"isScore", 1}},
                                {{"templateId", "t6104"}, {"assessScore", 4}, {"isScore", 0}}}));
    EXPECT_TRUE(overlaid("success 发表成功"));
    // Closed after its pause; the list fetched again.
    EXPECT_TRUE(dynamic_cast<WyxRevEvaluateListController*>(top()));
    // One request from opening the list and one from coming back to it after the form closed.
    EXPECT_EQ(callsOf(kList), 2u);
}

TEST_F(EvaluationPagesTest, AWebEvaluationEndsInTheStudentAreaAndBringsBackTheList) {
    openList();
    ASSERT_TRUE(tap("个性化评估：学习收获自评"));
    advance();
    ASSERT_TRUE(dynamic_cast<WyxKibWebViewController*>(top())) << screen();
    EXPECT_TRUE(shows("在线评估 ca3103")) << screen();
    // Following this link takes the web view to the student area, which closes the page. No back
    // tap is made, so the list on top proves that the page closed itself.
    ASSERT_TRUE(link("完成评估"));
    EXPECT_TRUE(dynamic_cast<WyxRevEvaluateListController*>(top())) << screen();
    // For a web evaluation the label is the title of the evaluation, whereas a course rated in the
    // list is logged under the class name.
    EXPECT_EQ(labelsOf("iOS_Evaluate"), std::vector<std::string>{"个性化评估：学习收获自评"});
    EXPECT_EQ(callsOf(kList), 2u);
}

TEST_F(EvaluationPagesTest, TheContainerSplitsTheFormFromTheWebEvaluations) {
    auto* parent = dynamic_cast<WyxEvaluateStuParentController*>(
        open("WyxEvaluateStuParentController", {{"classId", kClass}}));
    ASSERT_TRUE(parent);
    ASSERT_TRUE(parent->model());
    EXPECT_EQ(parent->model()->assessList().size(), 2u);  // the courses only
    EXPECT_TRUE(shows("培训班总体满意度")) << screen();
    EXPECT_TRUE(shows("Python数据分析研修班")) << screen();
    // The web evaluations sit behind the second segment, so their rows can be selected only after
    // the switch.
    ASSERT_TRUE(driver.pickSegment("个性化评估").ok);
    advance();
    EXPECT_EQ(parent->rightVC()->array().size(), 2u);
    ASSERT_TRUE(driver.selectRow("个性化评估：学习收获自评").ok) << screen();
    advance();
    ASSERT_TRUE(link("完成评估"));
    // Compares with the pointer from the start, so it must be the same container that comes back
    // and not a new one.
    EXPECT_EQ(top(), parent);
    // The finished evaluation is gone from the right-hand list, two entries becoming one, while
    // the list service has still been called only once. The container drops the entry itself,
    // unlike the plain list page, which fetches again.
    EXPECT_EQ(parent->rightVC()->array().size(), 1u);
    EXPECT_EQ(labelsOf("iOS_Evaluate"), std::vector<std::string>{"个性化评估：学习收获自评"});
    EXPECT_EQ(callsOf(kList), 1u);
}

// The container's form fits the page it is pushed onto: its "发表评估" bar ends at the page's
// bottom and takes the trainee's tap.
TEST_F(EvaluationPagesTest, TheContainersFormSendsFromItsBottomBar) {
    auto* parent = dynamic_cast<WyxEvaluateStuParentController*>(
        open("WyxEvaluateStuParentController", {{"classId", kClass}}));
    ASSERT_TRUE(parent);
    // The form's bounds are in its own coordinates, so they are converted to the container's
    // before the two bottom edges can be compared.
    const auto form = parent->leftVC()->view()->convertRect_toView(
        parent->leftVC()->view()->bounds(), parent->view().get());
    EXPECT_EQ(form.maxY(), parent->view()->bounds().maxY());
    // Four overall stars fill every template item, and that is what makes the form sendable: a
    // half-rated template is refused before any request.
    ASSERT_TRUE(rate(4));
    ASSERT_TRUE(tap("发表评估"));
    advance();
    ASSERT_EQ(bodies(kSave).size(), 1u);
    EXPECT_TRUE(overlaid("success 发表成功"));
}

TEST_F(EvaluationPagesTest, PublishingACourseFollowsTheReloadedSummary) {
    auto* summary = dynamic_cast<EvaluationViewController*>(openSummary());
    ASSERT_TRUE(summary);
    for (const char* text :
         {"反应层评估", "班级整体满意度", "参与率87%", "4.38", "Python基础语法", "4.6 平均分",
          "参与率 80%", "学习层评估", "个性化评估", "主办方评估:", "我要评估"}) {
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    }
    // Other rows may already show the published image, so the test remembers the number and
    // expects exactly one more.
    const auto published = count("yfb-640");
    ASSERT_TRUE(tap("image:wfb-640"));
    advance();
    // The request names the second course and the new state 1.
    EXPECT_EQ(bodies("kib.assess.updatecourseassessstatus"), (std::vector<json>{{"ca3102", 1}}));
    EXPECT_EQ(count("yfb-640"), published + 1) << screen();
    // The model is fetched from the page again after the tap, because a reload may have replaced
    // the one held before. Position 1 is the course that was just published.
    EXPECT_TRUE(summary->model()->courseList().at(1)->publishStatus());
}

TEST_F(EvaluationPagesTest, AFailedPublishKeepsTheSwitch) {
    openSummary();
    // Only the publish call is made to fail; the summary itself has loaded normally. The overlay
    // must show the message of this answer, and the number of published images must not move, so
    // the switch does not change ahead of the server.
    gateway().answers().set("kib.assess.updatecourseassessstatus",
                            demo::ServiceAnswer::failure(20001, "发布失败"));
    const auto published = count("yfb-640");
    ASSERT_TRUE(tap("image:wfb-640"));
    advance();
    EXPECT_TRUE(overlaid("error 发布失败"));
    EXPECT_EQ(count("yfb-640"), published);
}

TEST_F(EvaluationPagesTest, TheDistributionAndAFailedAdvicePageAskedAgain) {
    openSummary();
    ASSERT_TRUE(tap("更多"));
    advance();
    EXPECT_TRUE(shows("评估详情")) << screen();
    EXPECT_TRUE(shows("第1条建议")) << screen();
    ASSERT_TRUE(tap("师资教学水平"));
    advance();
    // The figures agree with each other if the counts run from five stars down: 13×5 + 11×4 + 2×3
    // is 115, and 115 over 26 people gives 4.42.
    for (const char* text : {"平均分 4.42", "13人", "11人", "2人", "0人", "查看未评估"})
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    ASSERT_TRUE(driver.back().ok);
    advance();
    ASSERT_TRUE(tap("学员建议"));
    advance();
    auto* advice = dynamic_cast<EvaluationFeedbackViewController*>(top());
    ASSERT_TRUE(advice) << screen();
    EXPECT_EQ(advice->feedbacks().size(), 10u);

    // The failure set here stays in force until it is removed, so the next pull past the end gets
    // it and the page keeps its ten entries.
    gateway().answers().set(kAdvice, demo::ServiceAnswer::failure(20002, "网络繁忙"));
    ASSERT_TRUE(driver.scrollPastEnd(advice->tableView()).ok);
    advance();
    EXPECT_TRUE(overlaid("error 网络繁忙"));
    // The page number moves on only with a good answer. Had it moved to 2 here, the next pull
    // would ask for page 3 and ten entries would be skipped.
    EXPECT_EQ(advice->currentPage(), 1);
    // With the set answer gone, the demo's own data answers again. Two more pulls then fetch pages
    // 2 and 3, and 10 + 10 + 5 gives the 25 entries.
    gateway().answers().remove(kAdvice);
    ASSERT_TRUE(driver.scrollPastEnd(advice->tableView()).ok);
    advance();
    ASSERT_TRUE(driver.scrollPastEnd(advice->tableView()).ok);
    advance();
    EXPECT_EQ(advice->feedbacks().size(), 25u);
    std::vector<json> pages;
    // The paging object is the third argument of the call. Failed calls are recorded as well,
    // which is why page 2 appears twice.
    for (const auto& body : bodies(kAdvice)) pages.push_back(body[2]["current_page"]);
    // The detail's first page, the advice page's first, then 2 failed, 2 again and 3.
    EXPECT_EQ(pages, (std::vector<json>{1, 1, 2, 2, 3}));
    // Page 3 is the last for 25 entries at ten a page, so the footer must stop offering more.
    EXPECT_EQ(advice->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);
}

TEST_F(EvaluationPagesTest, SelectAllThenAReminderToEveryone) {
    openSummary();
    ASSERT_TRUE(tap("查看"));
    advance();
    auto* list = dynamic_cast<EvaluationNotListViewController*>(top());
    ASSERT_TRUE(list) << screen();
    EXPECT_TRUE(shows("未评估学员"));
    // With nobody marked, the button sends no request, and the page stays open for the steps
    // below.
    ASSERT_TRUE(tap("发送提醒"));
    advance();
    EXPECT_TRUE(bodies("kib.assess.sendremindinfo").empty());
    // One trainee is marked first, to show that selecting all adds the others and does not flip
    // the one already marked. The space in front of the words is part of the text looked for.
    ASSERT_TRUE(driver.selectRow("王芳").ok);
    ASSERT_TRUE(tap(" 全部"));
    advance();
    EXPECT_TRUE(list->allButton()->isSelected());
    // A refresh brings the records back marked.
    ASSERT_TRUE(driver.pullToRefresh(list->tableView()).ok);
    advance();
    // Unmarking one row clears the select-all button, and marking it again sets the button without
    // a tap on it. The button therefore follows the marks of the rows.
    ASSERT_TRUE(driver.selectRow("李明").ok);
    EXPECT_FALSE(list->allButton()->isSelected());
    ASSERT_TRUE(driver.selectRow("李明").ok);
    EXPECT_TRUE(list->allButton()->isSelected());
    ASSERT_TRUE(tap("发送提醒"));
    advance();
    // The marked users go out as one text, their ids joined by commas without spaces.
    EXPECT_EQ(bodies("kib.assess.sendremindinfo"),
              (std::vector<json>{{kClass, "10001", "10002,10004,10005"}}));
    EXPECT_TRUE(overlaid("success 发送成功"));
    EXPECT_TRUE(dynamic_cast<EvaluationViewController*>(top()));
    // front() takes the request made on opening, ahead of what the later refresh asked for. A page
    // size of 9000 fetches the list as a single page.
    EXPECT_EQ(bodies("kib.assess.notevaluateduserlist").front(),
              (json{kClass, "a9101", 0, {{"page_size", 9000}, {"current_page", 1}}}));
}

// One tap, one request: each sending control is inert until its answer, and live again after
// a failure.
TEST_F(EvaluationPagesTest, ASendingControlIsInertUntilItsAnswer) {
    // One row per sending control: how to reach it, what to tap, which service it calls, and the
    // overlay expected when that service fails.
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* control;
        const char* service;
        // By default the overlay repeats the message of the answer. The questionnaire button shows
        // its own fixed text instead, so its row overrides this.
        const char* failure = "error 忙";
    };
    const Case cases[] = {
        {"a course's publish switch", [&] { openSummary(); }, "image:wfb-640",
         "kib.assess.updatecourseassessstatus"},
        {"a questionnaire's publish button",
         [&] {
             open("WyxAdminQuestionnaireListController", {{"classId", kClass}});
         },
         "发布", "kib.questionnare.publishquestionnare", "error 失败"},
        {"the reminder",
         [&] {
             // The reminder needs someone marked, or the tap would send nothing and the wait for a
             // held request would fail.
             openSummary();
             ASSERT_TRUE(tap("查看"));
             advance();
             ASSERT_TRUE(tap(" 全部"));
             advance();
         },
         "发送提醒", "kib.assess.sendremindinfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Counted after the page is open, so only the taps below add to it.
        const auto before = callsOf(c.service);
        gateway().answers().set(c.service, demo::ServiceAnswer::failure(20001, "忙"));
        // The call is held at the gate, which keeps the page in the state between request and
        // answer for as long as the test needs.
        gateway().gate().hold(c.service, json::array());
        ASSERT_TRUE(tap(c.control));
        // The second tap makes sense only once the first request is really on its way, so the test
        // waits until the gate holds it.
        ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
        // The result is ignored on purpose: the driver may report that an inert control cannot be
        // tapped, and that is as good as a tap without effect. What counts is the number of calls.
        driver.tap(c.control);
        // Gives a wrongly sent second request about half a second to show up before the first is
        // answered.
        for (int i = 0; i < 5; ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
        gateway().gate().releaseAll();
        advance();
        EXPECT_EQ(callsOf(c.service), before + 1);
        EXPECT_TRUE(overlaid(c.failure));
        // The failure leaves the control live: the next tap sends again.
        gateway().answers().remove(c.service);
        ASSERT_TRUE(tap(c.control));
        advance();
        EXPECT_EQ(callsOf(c.service), before + 2);
        // Back to the root, so that the next control starts from a fresh page and not on top of
        // this one.
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
}

TEST_F(EvaluationPagesTest, AnUnpublishedSummaryOpensNothing) {
    // The payload is a plain text where a dictionary is expected, so there is no summary to show.
    // It has to be set before the page opens, because the page asks at once.
    gateway().answers().set("kib.assess.searchtraincourseassessall",
                            demo::ServiceAnswer::withPayload("not a summary"));
    auto* summary = dynamic_cast<EvaluationViewController*>(openSummary());
    ASSERT_TRUE(summary);
    EXPECT_TRUE(shows("未发布")) << screen();
    EXPECT_FALSE(shows("Python基础语法"));
    ASSERT_TRUE(tap("更多"));
    advance();
    EXPECT_TRUE(overlaid("error 当前评估尚未发布"));
    // The refusal is only an overlay; no detail page is pushed over the summary.
    EXPECT_EQ(top(), summary);
}

TEST_F(EvaluationPagesTest, AListAnswerThatDoesNotMapShowsNothingToEvaluate) {
    // An array of numbers cannot become the list's model, so the page has to fall back to its
    // empty text instead of failing.
    gateway().answers().set(kList, demo::ServiceAnswer::withPayload(json::array({1, 2})));
    openList();
    EXPECT_TRUE(shows("无评估项")) << screen();
}

TEST_F(EvaluationPagesTest, AdministratorsPublishAQuestionnaireAndSeeWhoHasNotAnswered) {
    open("WyxAdminQuestionnaireListController", {{"classId", kClass}});
    for (const char* text : {"课程需求调查问卷", "29%", "结业满意度调查", "12.5%"})
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    auto* list = top();
    // An unpublished questionnaire does not open: the same page stays on top. The same row opens
    // further down, once it is published.
    ASSERT_TRUE(driver.selectRow("课程需求调查问卷").ok);
    advance();
    EXPECT_EQ(top(), list);
    ASSERT_TRUE(tap("发布"));
    advance();
    // This service takes the user before the class, the reverse of the evaluation calls.
    EXPECT_EQ(bodies("kib.questionnare.publishquestionnare"),
              (std::vector<json>{{"10001", kClass, "p5101", "1"}}));
    ASSERT_TRUE(driver.selectRow("课程需求调查问卷").ok);
    advance();
    EXPECT_TRUE(shows("未参与问卷调查学员")) << screen();
    EXPECT_TRUE(shows("王军")) << screen();
    EXPECT_EQ(bodies("kib.questionnare.questionnareuserinfo"),
              (std::vector<json>{{kClass, "p5101", {{"page_size", 9000}, {"current_page", 1}}}}));
    // The list reads the publish state back.
    nav->popToRootViewControllerAnimated(false);
    advance();
    open("WyxAdminQuestionnaireListController", {{"classId", kClass}});
    EXPECT_EQ(count("已发布"), 2u) << screen();
}

TEST_F(EvaluationPagesTest, ATraineesQuestionnaireClosesInTheStudentArea) {
    auto* list = open("WyxStuQuestionnaireListController", {{"classId", kClass}});
    ASSERT_TRUE(driver.selectRow("结业满意度调查").ok) << screen();
    advance();
    EXPECT_TRUE(shows("调查问卷 p5102")) << screen();
    ASSERT_TRUE(link("提交问卷"));
    EXPECT_EQ(top(), list);
    // The list asks once when it opens and once more when the web page has closed itself.
    EXPECT_EQ(callsOf("kib.questionnare.questionnarelistofpublished"), 2u);
}

TEST_F(EvaluationPagesTest, TheAssessmentPageNamesTheClassAndTheUser) {
    // This page takes the class from a course object and not from a classId argument.
    open("KibAppraiseViewController", {{"course", {{"class_id", kClass}}}});
    EXPECT_TRUE(shows("培训班 c1003")) << screen();
    EXPECT_TRUE(shows("学员 10001")) << screen();
}

// Adds a stored login cookie to the evaluation fixture, so the tests can tell which web pages
// receive the login and which load without it.
class QuestionnaireTaskTest : public EvaluationPagesTest {
  protected:
    // The base set-up comes first because the gateway address is read from the settings. The
    // cookie is stored for an address below that gateway. A failed assertion here keeps the test
    // body from running, so no test goes on without its login.
    void SetUp() override {
        EvaluationPagesTest::SetUp();
        const std::string arrival = platform::Settings::shared().string("gateway.address");
        platform::net::Cookie user;
        user.name = "remoteuserid";
        user.value = "10001";
        user.domain = "127.0.0.2";
        ASSERT_TRUE(KibLoginCookies::store({user}, arrival + "/external-session/60001"));
    }
    // The period id sits in the class object, not in the task, and comes back in the start and
    // progress requests.
    void openTask(const json& task) {
        open("WyxQuestionnaireViewController",
             {{"revClass", {{"class_id", "o2001"}, {"period_id", "pd7"}}}, {"task", task}});
    }
    std::string surveyHost() const {
        const auto address = platform::Settings::shared().string("survey.address");
        return address.substr(address.find("://") + 3);
    }
};

TEST_F(QuestionnaireTaskTest, ASurveyLinkLoadsWithoutCookiesAndItsHomeBecomesTheMainSite) {
    openTask({{"id", "t2001-7"},
              {"name", "延伸阅读"},
              {"type", 2},
              {"restype", 4},
              {"resName", surveyHost() + "/s/l5002"}});
    EXPECT_EQ(bodies("task.init"), (std::vector<json>{{"t2001-7", "pd7", "10001"}}));
    EXPECT_TRUE(shows("在线调查 l5002")) << screen();
    // The login cookie exists from the set-up, so its absence here is the page's doing: the survey
    // site does not get it.
    EXPECT_TRUE(shows("没有 Cookie")) << screen();
    EXPECT_TRUE(logHolds("url is : http://" + surveyHost() + "/s/l5002"));
    // The survey's home address is not shown as such; the main site loads in its place, and this
    // time with the login.
    ASSERT_TRUE(link("问卷服务首页"));
    EXPECT_TRUE(shows("澄川集团主站")) << screen();
    EXPECT_TRUE(shows("已登录用户 10001")) << screen();
    ASSERT_TRUE(driver.back().ok);
    advance();
    // Leaving the page reports 100 per cent. The user stands before the period here, the other way
    // round from the start request.
    EXPECT_EQ(bodies("task.progressupdate"), (std::vector<json>{{"t2001-7", "10001", "pd7", 100}}));
}

TEST_F(QuestionnaireTaskTest, AKnowledgeQuestionnaireCarriesTheCookiesAndLogsNoQuery) {
    // This resource type has only an id, so the page must first ask a service for the address to
    // load.
    openTask({{"id", "t2001-6"},
              {"name", "学习需求问卷"},
              {"type", 2},
              {"restype", 3},
              {"resId", "q5001"}});
    EXPECT_EQ(bodies("questionnaire.answerquestionnair").size(), 1u);
    EXPECT_TRUE(shows("在线问卷 q5001")) << screen();
    EXPECT_TRUE(shows("已带登录信息")) << screen();
    // The log keeps the path of the address but nothing after the question mark, so the id never
    // reaches it.
    EXPECT_TRUE(logHolds("/kib/questionnaire/answer"));
    EXPECT_FALSE(logHolds("id=q5001"));
}

TEST_F(QuestionnaireTaskTest, TheAddressRequestCarriesTheKnowledgeSiteAndWaitsWithoutIt) {
    const auto site = platform::Settings::shared().string("knowledgeSite.address");
    // Without a configured site the first half could not succeed, and the second half would prove
    // nothing.
    ASSERT_FALSE(site.empty());
    const json task = {{"id", "t2001-6"}, {"type", 2}, {"restype", 3}, {"resId", "q5001"}};
    openTask(task);
    ASSERT_EQ(bodies("questionnaire.answerquestionnair").size(), 1u);
    EXPECT_EQ(bodies("questionnaire.answerquestionnair")[0], (json{"q5001", "10001", site}));
    ASSERT_TRUE(driver.back().ok);
    advance();
    // A build that names no knowledge site sends no request for an address it cannot get.
    platform::Settings::shared().set("knowledgeSite.address", "");
    openTask(task);
    // The count runs over the whole test, so a total that is still one means the second opening
    // asked for nothing.
    EXPECT_EQ(bodies("questionnaire.answerquestionnair").size(), 1u);
    EXPECT_FALSE(shows("在线问卷 q5001")) << screen();
}

TEST_F(QuestionnaireTaskTest, AFailedStartStillReportsTheTaskDoneOnLeaving) {
    gateway().answers().set("task.init", demo::ServiceAnswer::failure(30001, "任务不存在"));
    openTask({{"id", "t2001-6"}, {"type", 2}, {"restype", 3}, {"resId", "q5001"}});
    // The failed start is shown as an info overlay with the server's message, and the address of
    // the questionnaire is not asked for.
    EXPECT_TRUE(overlaid("info 任务不存在"));
    EXPECT_TRUE(bodies("questionnaire.answerquestionnair").empty());
    ASSERT_TRUE(driver.back().ok);
    advance();
    // Leaving sends the progress report all the same; it does not depend on a successful start.
    EXPECT_EQ(bodies("task.progressupdate").size(), 1u);
}

}  // namespace
