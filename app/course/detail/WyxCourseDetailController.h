#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/detail/WyxCourseStudyBaseController.h"
#include "app/gateway/OrvHTTPEngine.h"

class KibCourse;
class KibCourseDetail;
class WyxCourseContentDocController;
class WyxCourseContentVideoController;

// One course of a face-to-face class: its video and document items with the trainee's
// progress read back, a player area over the "章节" and "简介" tabs, the item last picked (per
// course) loaded again, and the open study session ended when the trainee leaves or changes item.
class WyxCourseDetailController : public WyxCourseStudyBaseController {
  public:
    static constexpr const char* kNoItems = "该课程暂无数据";
    static constexpr const char* kEvent = "iOS_Course";

    WyxCourseDetailController();
    ~WyxCourseDetailController() override;

    void viewDidDisappear(bool animated) override;

    const std::shared_ptr<KibCourse>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibCourse> course);

    bool existVideoVC() const { return !rightVideoVC_.expired(); }
    void loadDataAgain() override;
    void dismissBtnClicked() override;

    std::shared_ptr<WyxCourseContentVideoController> rightVideoVC() const {
        return rightVideoVC_.lock();
    }
    std::shared_ptr<WyxCourseContentDocController> rightDocVC() const { return rightDocVC_.lock(); }
    const OrvHTTPEngine::Request& getCourseDetailRequest() const { return getCourseDetailRequest_; }

  protected:
    void startLoading() override { requestCourseDetail(); }
    std::string playIndexKey() const override;
    std::string introText() const override;
    void chooseItem(std::uint64_t index, const std::shared_ptr<KibCourseDetail>& item) override;
    std::shared_ptr<WyxCourseContentBaseViewController> sessionPlayer() const override;

  private:
    void requestCourseDetail();
    void didReceiveItems(const std::vector<std::shared_ptr<KibCourseDetail>>& items);
    template <class Player>
    std::shared_ptr<Player> makeCoursePlayer();

    std::shared_ptr<KibCourse> course_;
    OrvHTTPEngine::Request getCourseDetailRequest_;
    std::weak_ptr<WyxCourseContentVideoController> rightVideoVC_;
    std::weak_ptr<WyxCourseContentDocController> rightDocVC_;
};
