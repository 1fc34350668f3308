#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/foundation/Observable.h"

class ZoneCommonTopicViewController;
class ZoneGreatTopicViewController;
class ZoneSearchTopicViewController;
class ZoneTopicCategoryViewController;

namespace platform {
class SegmentedControl;
}

// A circle's topic screen, the centre of the circle drawer: the circle's topics, its featured
// topics and its categories under a segmented control, with the topic search laid over all of
// it by the drawer's search button. A change of the context's category brings the topics back.
class ZoneTopicViewController : public TemplateViewController, public WyxCircleSearchHost {
  public:
    static constexpr double kSegmentBarHeight = 40;

    ~ZoneTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void initNavigationBar();
    void segmentAction(platform::SegmentedControl& control);
    void searchTopic(bool searching) override;

    const std::shared_ptr<platform::SegmentedControl>& segmentControl() const {
        return segmentControl_;
    }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ZoneCommonTopicViewController>& commonTopicVC() const {
        return commonTopicVC_;
    }
    const std::shared_ptr<ZoneGreatTopicViewController>& greatTopicVC() const {
        return greatTopicVC_;
    }
    const std::shared_ptr<ZoneTopicCategoryViewController>& topicCategoryVC() const {
        return topicCategoryVC_;
    }
    const std::shared_ptr<ZoneSearchTopicViewController>& searchTopicVC() const {
        return searchTopicVC_;
    }

  private:
    void show(long segment);
    void addPage(const std::shared_ptr<platform::ViewController>& page);

    std::shared_ptr<platform::SegmentedControl> segmentControl_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<ZoneCommonTopicViewController> commonTopicVC_;
    std::shared_ptr<ZoneGreatTopicViewController> greatTopicVC_;
    std::shared_ptr<ZoneTopicCategoryViewController> topicCategoryVC_;
    std::shared_ptr<ZoneSearchTopicViewController> searchTopicVC_;
    std::optional<platform::Observable<std::optional<std::string>>::Token> categoryObservation_;
    std::optional<platform::Observable<long>::Token> segmentObservation_;
};
