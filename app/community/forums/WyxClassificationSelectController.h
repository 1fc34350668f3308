#pragma once

#include <memory>

#include "app/community/forums/WyxClassificationHomeController.h"
#include "app/community/pages/ZoneCreateTopicViewControllerDelegate.h"

// "发布到": the forum a new topic goes to, chosen in the two panes or skipped ("跳过"), then the
// creation page with the choice. A circle without forums goes to the creation page at once.
// Its back button closes the whole presented flow; the creation page's back returns to the
// choice, or closes everything when no forums are known.
class WyxClassificationSelectController : public WyxClassificationHomeController,
                                          public ZoneCreateTopicViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "WyxClassificationSelectController";
    static constexpr const char* kTitle = "发布到";
    static constexpr const char* kSkipTitle = "跳过";
    static constexpr const char* kNoForumsText = "没有分类";
    static constexpr const char* kCreatePage = "ZoneCommonCreateTopicViewController";

    void viewDidLoad() override;
    void didBackButtonClicked() override;

    void gotoTopicCreationWithClassification(const std::shared_ptr<WyxClassification>& forum,
                                             bool animated);
    void jumpBtnClicked();

    void zoneCreateTopicViewControllerCreateTopicSuccess() override;
    void zoneCreateTopicViewControllerBackBtnClicked() override;

  protected:
    void openClassification(const std::shared_ptr<WyxClassification>& forum) override;
    void showNoForums() override;
    void finishedLoading() override;

  private:
    void dismissEverything();
};
