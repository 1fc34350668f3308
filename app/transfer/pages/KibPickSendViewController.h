#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"

class KibPickViewController;
class KibSendViewController;

namespace platform {
class SegmentedControl;
class View;
}  // namespace platform

// "接送站": a bar of two segments, "接站" and "送站", over the segment's state page. Each state
// page is made, given the class and fetched on its segment's first showing, and only shown or
// hidden after that.
class KibPickSendViewController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "KibPickSendViewController";
    static constexpr const char* kTitle = "接送站";
    static constexpr double kBarHeight = 40;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The one call an opener makes: the class, and whether pick-up shows first.
    void setClassId(const std::string& classId, bool showPick);
    void didSegControlValueChanged();

    const std::string& classId() const { return classId_; }
    const std::shared_ptr<platform::View>& segmentView() const { return segmentView_; }
    const std::shared_ptr<platform::SegmentedControl>& segControl() const { return segControl_; }
    const std::shared_ptr<KibPickViewController>& pickVC() const { return pickVC_; }
    const std::shared_ptr<KibSendViewController>& sendVC() const { return sendVC_; }

  private:
    void initView();
    template <class Page>
    void showSegment(std::shared_ptr<Page>& page, platform::ViewController* other);

    std::string classId_;
    std::shared_ptr<platform::View> segmentView_;
    std::shared_ptr<platform::SegmentedControl> segControl_;
    std::shared_ptr<KibPickViewController> pickVC_;
    std::shared_ptr<KibSendViewController> sendVC_;
};
