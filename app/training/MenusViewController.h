#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/MenusEntries.h"
#include "platform/ui/WeakRef.h"

class KibClass;
class KibTrain;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

// The class menu, the class drawer's right side: a grid of entries that each put their page in
// the drawer's centre, and under it a header with the class's name, level, dates and counts,
// "下次直接进入" and "进入培训班". It keeps the class's forum page, so that going back to the
// topics always brings the same page. The menu is built when the page is made and again on each
// class record, one grid and one header at a time.
class MenusViewController : public TemplateViewController {
  public:
    static constexpr const char* kHideMenuTitle = "下次直接进入";
    static constexpr const char* kEnterTitle = "进入培训班";
    static constexpr const char* kForumBoard = "96";

    MenusViewController();
    void viewDidLoad() override;

    const std::shared_ptr<platform::ViewController>& topicVC() const { return topicVC_; }
    void setTopicVC(std::shared_ptr<platform::ViewController> page) { topicVC_ = std::move(page); }
    const std::shared_ptr<KibClass>& course() const { return course_; }
    // Stores the class, asks for its record and titles the container with the class name.
    void setCourse(std::shared_ptr<KibClass> course);
    const std::shared_ptr<KibTrain>& train() const { return train_; }
    void setTrain(std::shared_ptr<KibTrain> train);
    void getTrainInfo();

    // Puts an entry's page (or, for kTopics, the forum page) in the container's centre.
    void selectMenuAtIndex(int tag);
    void showTopic();
    bool isTopicShowed() const { return isTopicShowed_; }

    void didMenuButtonClicked(platform::Button& button);
    void didSelectedButtonClicked(platform::Button& button);
    void didAccessButtonClicked();
    void handleSingleTap();

    const std::vector<MenusEntries::Entry>& entries() const { return entries_; }
    const std::shared_ptr<platform::View>& menuView() const { return menuView_; }
    const std::vector<std::shared_ptr<platform::Button>>& menuButtons() const {
        return menuButtons_;
    }
    const std::shared_ptr<platform::Button>& currentMenuButton() const {
        return currentMenuButton_;
    }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Button>& hideMenuButton() const { return hideMenuButton_; }

    // The dates line: "yy/MM/dd - yy/MM/dd", with either side left out when missing.
    static std::string dateText(const KibTrain* train);

  private:
    void initData();
    void initView();
    void buildGrid(platform::View& menu);
    void buildHeader(platform::View& menu, double top);
    std::shared_ptr<platform::ViewController> pageForEntry(int tag);
    std::string classIdText() const;
    std::string roleText() const;
    std::string className() const;
    void closeDrawer();

    std::shared_ptr<KibClass> course_;
    std::shared_ptr<KibTrain> train_;
    std::shared_ptr<platform::ViewController> topicVC_;
    bool isTopicShowed_ = true;
    std::vector<MenusEntries::Entry> entries_;
    std::shared_ptr<platform::View> menuView_;
    std::vector<std::shared_ptr<platform::Button>> menuButtons_;
    std::shared_ptr<platform::Button> currentMenuButton_;
    std::weak_ptr<platform::ViewController> signInVC_;
    std::weak_ptr<platform::ViewController> announceVC_;
    OrvHTTPEngine::Request getTrainInfoRequest_;
    std::shared_ptr<platform::ScrollView> classView_;
    std::shared_ptr<platform::ImageView> classIconImgView_;
    std::shared_ptr<platform::Label> classTitleLabel_;
    std::shared_ptr<platform::Label> levelLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> userCountLabel_;
    std::shared_ptr<platform::Label> topicCountLabel_;
    std::shared_ptr<platform::Button> hideMenuButton_;
};
