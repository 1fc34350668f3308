#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/detail/WyxCourseDetailFuncViewDelegate.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"

class KibCourse;
class KibCourseDetail;
class WyxCourseContentDocController;
class WyxCourseContentVideoController;
class WyxCourseDetailDirectoryViewController;
class WyxCourseDetailFuncView;
class WyxCourseDetailIntroViewController;

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

// One course of a face-to-face class: its video and document items with the trainee's
// progress read back, a player area over the "章节" and "简介" tabs, the item last picked (per
// course) loaded again, and the open study session ended when the trainee leaves or changes item.
class WyxCourseDetailController : public TemplateViewController,
                                  public WyxCourseDetailFuncViewDelegate {
  public:
    static constexpr const char* kNoItems = "该课程暂无数据";
    static constexpr const char* kReadingProgress = "获取课件进度中";
    static constexpr const char* kProgressFailed = "获取课件进度失败";
    static constexpr const char* kChapters = "章节";
    static constexpr const char* kIntro = "简介";
    static constexpr const char* kEvent = "iOS_Course";
    static constexpr double kFirstRequestDelay = 0.1;

    WyxCourseDetailController();
    ~WyxCourseDetailController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    const std::shared_ptr<KibCourse>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibCourse> course);

    std::shared_ptr<platform::View> courseDetailFuncView_viewForContentAtIndex(
        WyxCourseDetailFuncView& view, std::uint64_t index) override;
    void savePlayIndex(std::uint64_t index);
    bool existVideoVC() const { return !rightVideoVC_.expired(); }
    void loadDataAgain() override;
    void dismissBtnClicked();

    const std::vector<std::shared_ptr<KibCourseDetail>>& detailCourses() const {
        return detailCourses_;
    }
    const std::shared_ptr<platform::View>& titleContainerView() const {
        return titleContainerView_;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& backBtn() const { return backBtn_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::View>& funcContainerView() const { return funcContainerView_; }
    const std::shared_ptr<WyxCourseDetailFuncView>& funcView() const { return funcView_; }
    const std::shared_ptr<WyxCourseDetailDirectoryViewController>& dicVC() const { return dicVC_; }
    const std::shared_ptr<WyxCourseDetailIntroViewController>& introVC() const { return introVC_; }
    std::shared_ptr<WyxCourseContentVideoController> rightVideoVC() const {
        return rightVideoVC_.lock();
    }
    std::shared_ptr<WyxCourseContentDocController> rightDocVC() const { return rightDocVC_.lock(); }
    const OrvHTTPEngine::Request& getCourseDetailRequest() const { return getCourseDetailRequest_; }

  private:
    void buildInterface();
    void requestCourseDetail();
    void didReceiveItems(const std::vector<std::shared_ptr<KibCourseDetail>>& items);
    void readProgress();
    void buildTabs();
    void chooseItem(std::uint64_t index, const std::shared_ptr<KibCourseDetail>& item);
    std::uint64_t savedPlayIndex();
    std::string playIndexKey() const;
    template <class Player>
    std::shared_ptr<Player> makePlayer();

    std::shared_ptr<KibCourse> course_;
    std::shared_ptr<platform::View> titleContainerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> backBtn_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> funcContainerView_;
    std::shared_ptr<WyxCourseDetailFuncView> funcView_;
    std::shared_ptr<WyxCourseDetailDirectoryViewController> dicVC_;
    std::shared_ptr<WyxCourseDetailIntroViewController> introVC_;
    OrvHTTPEngine::Request getCourseDetailRequest_;
    std::vector<std::shared_ptr<KibCourseDetail>> detailCourses_;
    std::weak_ptr<WyxCourseContentVideoController> rightVideoVC_;
    std::weak_ptr<WyxCourseContentDocController> rightDocVC_;
};
