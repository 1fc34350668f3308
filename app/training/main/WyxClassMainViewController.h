#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/main/WyxClassMainRoutes.h"

class KibClass;
class KibTrain;
class WyxFuncBtnModel;

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

// The home of one face-to-face class: its name, a grid of function buttons with up to three
// optional functions, a bottom row of sign-in, evaluation and broadcast (with a questionnaire
// button in front when the class has one), and for the administrating roles a bar button to the
// class's user-analysis report. One class-information reply decides the optional parts and the
// user's role; the buttons lead by that role to pages opened by class name.
class WyxClassMainViewController : public RootTemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxClassMainViewController";
    static constexpr double kTopAreaHeight = 290;
    static constexpr double kTopAreaTallHeight = 350;
    static constexpr double kNameHeight = 50;
    static constexpr double kBottomRowTop = 30;
    static constexpr double kBottomButtonHeight = 80;
    static constexpr double kBottomGap = 5;
    static constexpr double kBottomMargin = 15;
    static constexpr const char* kAnalysisImage = "signup-analysis";
    static constexpr const char* kQuestionnaireImage = "home_btn_questionaire_normal";
    static constexpr const char* kAnalysisPath = "/kib/kib/admin/getTrainUserAnalysisInfoApp";
    static constexpr int kSlots = 3;
    // The optional slots follow the six fixed buttons of the grid.
    static constexpr std::size_t kFirstSlot = 6;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Called once, before the page is pushed: shows the name and asks for the class information.
    void setMainClass(std::shared_ptr<KibClass> mainClass);
    void requestClassInfo();
    // Applies a reply: the role, the optional slots, the forum's red point, the questionnaire
    // button and the analysis button, in that order.
    void setClassInfo(std::shared_ptr<KibTrain> classInfo);
    void setHaveMoreThingToShow(bool haveMore);

    void scheduleBtnClicked();
    void addressBtn();
    void forumBtnClicked();
    void teachBtnClicked();
    void dataBtnClicked();
    void albumBtnClicked();
    void funcBtn0Clicked();
    void funcBtn1Clicked();
    void funcBtn2Clicked();
    void signUpBtn();
    void evaluteBtn();
    void broadcastBtnClicked();
    void questionnaireBtnClicked();
    void showAnalysis();
    void nameLabelTapped();
    // Titles the page, gives it the standard back button and pushes it animated.
    void pushToVC(const std::shared_ptr<platform::ViewController>& page, const std::string& title);

    // The analysis address of a class: the community site's address, the report's path and the
    // class id as a query value.
    static std::string analysisAddress(const std::string& classId);

    const std::shared_ptr<KibClass>& mainClass() const { return mainClass_; }
    const std::shared_ptr<KibTrain>& classInfo() const { return classInfo_; }
    const OrvHTTPEngine::Request& classInfoRequest() const { return classInfoRequest_; }
    bool haveMoreThingToShow() const { return haveMoreThingToShow_; }
    double topAreaHeight() const { return topAreaHeight_; }
    const std::vector<std::shared_ptr<platform::Button>>& topBtns() const { return topBtns_; }
    const std::vector<std::shared_ptr<platform::Button>>& bottomBtns() const { return bottomBtns_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& analysisBtn() const { return analysisBtn_; }

  private:
    long long roleCode() const;
    void buildTopArea();
    void buildBottomArea();
    std::shared_ptr<platform::Button> addButton(platform::View& area, const std::string& title,
                                                const std::string& image,
                                                void (WyxClassMainViewController::*action)());
    void layoutTopArea();
    void layoutBottomRow(double margin, double gap);
    void addQuestionnaireButton();
    void addAnalysisButton();
    void open(WyxClassMainRoutes::Button button);
    void openFunction(int slot);
    void openDestination(const WyxClassMainRoutes::Destination& destination);

    std::shared_ptr<KibClass> mainClass_;
    std::shared_ptr<KibTrain> classInfo_;
    OrvHTTPEngine::Request classInfoRequest_;
    bool haveMoreThingToShow_ = false;
    double topAreaHeight_ = kTopAreaHeight;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::View> topArea_;
    std::shared_ptr<platform::View> bottomArea_;
    std::vector<std::shared_ptr<platform::Button>> topBtns_;
    std::vector<std::shared_ptr<platform::Button>> bottomBtns_;
    std::vector<std::shared_ptr<WyxFuncBtnModel>> slotModels_;
    std::shared_ptr<platform::Button> questionnaireBtn_;
    std::shared_ptr<platform::Button> analysisBtn_;
};
