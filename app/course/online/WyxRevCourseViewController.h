/*
 * Declares a page that fills in its base class's hooks for loading, the saved chapter, the
 * introduction and the choice of a player. It shares ownership of the class, the detail and the
 * task, but holds its players weakly, so a player's getter gives null before that player is made
 * and again once it is gone. The player shown last is both currentVC() and the session player
 * reported to the base class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/detail/WyxCourseStudyBaseController.h"
#include "app/gateway/KibPayload.h"
#include "app/gateway/OrvHTTPEngine.h"

// Declarations are enough for the shared and weak pointers below; the .cpp includes the players'
// headers because it converts them to their base class and calls them.
class KibCourseDetail;
class WyxCourseContentBaseViewController;
class WyxRevClass;
class WyxRevClassDetail;
class WyxRevCourseContentDocController;
class WyxRevCourseContentVideoController;
class WyxRevCourseContentWebController;
class WyxRevTask;

// The course behind a resource task of an online class: its video, document and web items with
// the trainee's progress read back, the course's introduction, the chapter last played for the
// task started again, and each video followed by the next chapter.
class WyxRevCourseViewController : public WyxCourseStudyBaseController {
  public:
    static constexpr const char* kClassName = "WyxRevCourseViewController";
    static constexpr const char* kLoadingItems = "获取本课列表中";
    static constexpr const char* kItemsFailed = "获取本课列表失败";
    static constexpr const char* kLoadingIntro = "获取本课简介中";
    static constexpr const char* kIntroFailed = "获取本课简介失败";
    static constexpr const char* kNoItems = "暂无课程内容";
    static constexpr const char* kNoIntro = "无";

    WyxRevCourseViewController();
    ~WyxRevCourseViewController() override;

    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    const std::shared_ptr<WyxRevClass>& revClass() const { return revClass_; }
    void setRevClass(std::shared_ptr<WyxRevClass> revClass) { revClass_ = std::move(revClass); }
    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    void setClassDetail(std::shared_ptr<WyxRevClassDetail> detail) {
        classDetail_ = std::move(detail);
    }
    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    // More than a plain setter: it also loads the view and writes the title at once.
    void setTask(std::shared_ptr<WyxRevTask> task);

    // The first load and a retry after an error both come through here, so they take the same
    // steps.
    void reloadData();
    void loadDataAgain() override { reloadData(); }
    void dismissBtnClicked() override;

    std::shared_ptr<WyxRevCourseContentVideoController> videoVC() const { return videoVC_.lock(); }
    std::shared_ptr<WyxRevCourseContentDocController> docVC() const { return docVC_.lock(); }
    std::shared_ptr<WyxRevCourseContentWebController> webVC() const { return webVC_.lock(); }
    std::shared_ptr<WyxCourseContentBaseViewController> currentVC() const {
        return currentVC_.lock();
    }

  protected:
    void startLoading() override { reloadData(); }
    // Keyed by the task's id, not by the resId that the requests use, so two tasks on one course
    // each keep their own chapter.
    std::string playIndexKey() const override;
    std::string introText() const override;
    void chooseItem(std::uint64_t index, const std::shared_ptr<KibCourseDetail>& item) override;
    std::shared_ptr<WyxCourseContentBaseViewController> sessionPlayer() const override {
        return currentVC_.lock();
    }

  private:
    // A load runs this method, cookData, getCourseInfos and takeCourseInfo in that order; failed()
    // ends it when either request fails.
    void getCourseDetail();
    void cookData(const std::vector<std::shared_ptr<KibCourseDetail>>& items);
    void getCourseInfos();
    void takeCourseInfo(const KibPayload::Answer& reply);
    void failed(const char* text);
    void playNext();
    void showPlayer(const std::shared_ptr<WyxCourseContentBaseViewController>& player,
                    const std::shared_ptr<KibCourseDetail>& item);
    // The body is in the .cpp, so only code there can instantiate it.
    template <class Player>
    std::shared_ptr<Player> player(std::weak_ptr<Player>& held);

    std::shared_ptr<WyxRevClass> revClass_;
    std::shared_ptr<WyxRevClassDetail> classDetail_;
    std::shared_ptr<WyxRevTask> task_;
    // Holds the introduction's request only; the item request goes to pageRequests().
    OrvHTTPEngine::Request courseInfoReq_;
    std::weak_ptr<WyxRevCourseContentVideoController> videoVC_;
    std::weak_ptr<WyxRevCourseContentDocController> docVC_;
    std::weak_ptr<WyxRevCourseContentWebController> webVC_;
    // Refers to one of the three players above through their base class, so that a session can be
    // ended without knowing the player's type.
    std::weak_ptr<WyxCourseContentBaseViewController> currentVC_;
};
