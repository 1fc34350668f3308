#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/detail/WyxCourseDetailFuncViewDelegate.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/View.h"

class KibCourseDetail;
class WyxCourseContentBaseViewController;
class WyxCourseDetailDirectoryViewController;
class WyxCourseDetailFuncView;
class WyxCourseDetailIntroViewController;

namespace platform {
class Button;
class Label;
}  // namespace platform

// What the two course pages share: their own title bar over a black player area and the
// "章节" and "简介" tabs, the trainee's progress read back for every item before the tabs are
// built, and the index of the item last played, kept under a key each page names.
class WyxCourseStudyBaseController : public TemplateViewController,
                                     public WyxCourseDetailFuncViewDelegate {
  public:
    static constexpr const char* kReadingProgress = "获取课件进度中";
    static constexpr const char* kProgressFailed = "获取课件进度失败";
    static constexpr const char* kChapters = "章节";
    static constexpr const char* kIntro = "简介";
    static constexpr double kFirstRequestDelay = 0.1;

    WyxCourseStudyBaseController();
    ~WyxCourseStudyBaseController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Every way off the screen ends the study session the same way: a pop by the back button or
    // a swipe, a dismissal, a page presented over it, another tab. A page pushed on top of it
    // ends nothing.
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<platform::View> courseDetailFuncView_viewForContentAtIndex(
        WyxCourseDetailFuncView& view, std::uint64_t index) override;
    void savePlayIndex(std::uint64_t index);
    // The saved index, or 0 (saved again) when it lies past the items.
    std::uint64_t savedPlayIndex();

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

  protected:
    platform::View* ownTitleBar() const override { return titleContainerView_.get(); }
    // The first request, a tenth of a second after the view has loaded: the opener hands the
    // page its course in between.
    virtual void startLoading() = 0;
    virtual std::string playIndexKey() const = 0;
    virtual std::string introText() const = 0;
    virtual void chooseItem(std::uint64_t index, const std::shared_ptr<KibCourseDetail>& item) = 0;
    virtual void dismissBtnClicked() = 0;
    // The player whose study session the page ends when the trainee leaves; none when no
    // player runs one.
    virtual std::shared_ptr<WyxCourseContentBaseViewController> sessionPlayer() const = 0;
    // Whether the page is on its way out for good, not just covered.
    bool isLeaving() const;

    void setDetailCourses(std::vector<std::shared_ptr<KibCourseDetail>> items) {
        detailCourses_ = std::move(items);
    }
    // The empty view with the text, the back button still on top.
    void showNoItems(const std::string& text);
    // One read-back per item; the tabs are built when every one of this pass has answered.
    void requestCourseDetailProgress();
    void buildTabs();
    // Pops the page, or dismisses it when it was presented.
    void leave();
    // A new player as a child page filling the player area.
    template <class Player>
    std::shared_ptr<Player> makePlayer() {
        auto player = platform::make<Player>();
        addPlayer(player);
        return player;
    }

  private:
    void buildInterface();
    void addPlayer(const std::shared_ptr<platform::ViewController>& player);

    std::shared_ptr<platform::View> titleContainerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> backBtn_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> funcContainerView_;
    std::shared_ptr<WyxCourseDetailFuncView> funcView_;
    std::shared_ptr<WyxCourseDetailDirectoryViewController> dicVC_;
    std::shared_ptr<WyxCourseDetailIntroViewController> introVC_;
    std::vector<std::shared_ptr<KibCourseDetail>> detailCourses_;
};
