/*
 * Declares a page controller that is also the data source and delegate of its own table, so the
 * rows come straight from classDetail_ through the overrides below. The public actions start
 * requests or open pages, and the private methods bring the answers to the screen. The state they
 * share is the current detail, the praise flag and the record of praise requests still awaited.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/course/model/WyxRevPraiseUpdate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/online/WyxClassDetailBaseController.h"
#include "platform/ui/TableViewDataSource.h"

class WyxClassDetailMarkView;
class WyxClassDetailTopView;
class WyxRevClassDetail;
class WyxRevTask;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// "详情", the first tab of an online class: the paged header, the stages and tasks (asked again
// every time the tab comes on screen), each task leading to its page or to the exam app, the
// class's praise button and a marking item in the bar. Shown alone for a past class, with a
// bottom button to enrol again.
class WyxClassDetailHomeController : public WyxClassDetailBaseController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxClassDetailHomeController";
    static constexpr const char* kSecondPageTitle = "培训班简介";
    static constexpr const char* kSignup = "再次报名";
    static constexpr const char* kSignupBusy = "获取报名信息中";
    static constexpr const char* kRetry = "请重试";
    static constexpr const char* kNoMark = "请打分";
    static constexpr const char* kMarked = "打分成功";
    static constexpr const char* kMarkItem = "打分";
    // Sent with the class id in all three praise calls: asking the state, praising and taking it
    // back.
    static constexpr const char* kClassPraiseType = "1";
    static constexpr double kHeaderRowHeight = 50;
    static constexpr double kTaskRowHeight = 66;

    // None keeps the user on the page; each other value has its own branch in openTask.
    enum class TaskRoute { None, Questionnaire, Homework, Exam, Course };
    // Where a tap on the task leads.
    static TaskRoute routeFor(const WyxRevTask& task);
    // " 5" at first, " 5  " after a praise answer.
    static std::string praiseTitle(long long count, bool answered);

    WyxClassDetailHomeController();
    ~WyxClassDetailHomeController() override;

    void initNav() override;
    void initView() override;
    void viewDidAppear(bool animated) override;
    // Asks the server again rather than just redrawing the rows at hand.
    void reloadData() override { requestClassDetail(); }
    void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) override;

    void showSignupBtn();
    void signupBtnClicked();
    void submitOnline(const std::string& classId);
    bool isEmptyState(long row) const;
    void gotoExam();
    void rightBtnClicked();
    void requestClassDetail();
    void markRequestWithMark(double mark);
    void praiseClass();

    bool isPraised() const { return isPraised_; }
    void setIsPraised(bool praised);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    const std::shared_ptr<WyxClassDetailTopView>& topView() const { return topView_; }
    // Null before the first popup and again once it has been released.
    std::shared_ptr<WyxClassDetailMarkView> markView() const { return markView_.lock(); }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::Button>& barPraiseBtn() const { return barPraiseBtn_; }
    const std::shared_ptr<platform::Button>& signupBtn() const { return signupBtn_; }

  private:
    void configureView();
    void configureRightBtn();
    void requestClassIsPraised();
    void requestPraise(bool praise);
    void didPraise(const std::string& recordId, bool praise);
    std::string classIdText() const;
    void openTask(const std::shared_ptr<WyxRevTask>& task);
    void layoutTable();

    // Null until the first answer. Replaced whole by each detail answer, and changed in place by
    // praise and mark answers in between.
    std::shared_ptr<WyxRevClassDetail> classDetail_;
    std::shared_ptr<WyxClassDetailTopView> topView_;
    // Weak because the window owns the popup while it is shown.
    std::weak_ptr<WyxClassDetailMarkView> markView_;
    std::shared_ptr<platform::TableView> tableView_;
    // Replaced by configureRightBtn, so a copy kept from an earlier call may no longer be the one
    // in the bar.
    std::shared_ptr<platform::Button> barPraiseBtn_;
    // Null means the page has no enrol button; layoutTable reads it that way to size the table.
    std::shared_ptr<platform::Button> signupBtn_;
    // The last state the server reported, false until then. It survives a rebuild of the button.
    bool isPraised_ = false;
    // Holds the class ids whose praise request is unanswered, so a repeated tap is refused.
    WyxRevPraiseUpdate praising_;
};
