/*
 * Builds the home screen of a class and reshapes it once the class information arrives.
 * viewDidLoad creates the label, the button grid, blank slots and the bottom row; setMainClass
 * then shows the name and starts the request, whose reply goes to setClassInfo. That stores the
 * role in the class object and derives the open slots, the forum mark and the extra buttons from
 * it and the flags. Building, layout and updates share the two button vectors and find buttons by
 * position. The view must be loaded before a class is set, because the label and buttons are made
 * there.
 */
#include "app/training/main/WyxClassMainViewController.h"

#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/extensions/UIButton_Extension.h"
#include "app/session/extensions/UIButton_RedPoint.h"
#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/WyxFuncBtnModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using Action = void (WyxClassMainViewController::*)();
using R = WyxClassMainRoutes;

struct GridButton {
    const char* title;
    const char* image;
    Action action;
};

// The order fixes both the place on screen and the index in topBtns_. The forum is found at index
// 2 elsewhere, so moving a row here means changing those uses too.
const GridButton kGrid[] = {
    {R::kSchedule, "home_btn_schedule_normal", &WyxClassMainViewController::scheduleBtnClicked},
    {R::kAddress, "home_btn_alumni_normal", &WyxClassMainViewController::addressBtn},
    {R::kForum, "home_btn_forum_normal", &WyxClassMainViewController::forumBtnClicked},
    {R::kTeach, "home_btn_teach_normal", &WyxClassMainViewController::teachBtnClicked},
    {R::kData, "home_btn_data_normal", &WyxClassMainViewController::dataBtnClicked},
    {R::kAlbum, "home_btn_album_normal", &WyxClassMainViewController::albumBtnClicked},
};
// Entry n must call openFunction(n), as the handlers are attached to the slots in this order.
const Action kSlotActions[] = {&WyxClassMainViewController::funcBtn0Clicked,
                               &WyxClassMainViewController::funcBtn1Clicked,
                               &WyxClassMainViewController::funcBtn2Clicked};
const GridButton kBottom[] = {
    {R::kSignUp, "home_btn_sign_normal", &WyxClassMainViewController::signUpBtn},
    {R::kEvaluate, "home_btn_evaluate_normal", &WyxClassMainViewController::evaluteBtn},
    {R::kBroadcast, "home_btn_broadcast_normal", &WyxClassMainViewController::broadcastBtnClicked},
};

constexpr int kColumns = 3;
constexpr double kRowTop = 10;
// Rows start 115 apart and are 110 high, which leaves 5 between them: the three rows begin at 10,
// 125 and 240.
constexpr double kRowPitch = 115;
constexpr double kRowHeight = 110;
constexpr double kAreaGap = 10;
constexpr double kBottomAreaHeight = 140;
// The layout's own arrangement of the three bottom buttons.
constexpr double kLayoutBottomMargin = 30;
// Used while the row holds its three standard buttons; adding the questionnaire button switches to
// another margin and gap.
constexpr double kLayoutBottomGap = 20;

const platform::Color kModuleBlue = platform::Color::fromRGB255(3, 169, 244);

}  // namespace

void WyxClassMainViewController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(platform::Font::boldSystemFontOfSize(17));
    nameLabel_->setUserInteractionEnabled(true);
    nameLabel_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxClassMainViewController::nameLabelTapped));
    view()->addSubview(nameLabel_);
    buildTopArea();
    buildBottomArea();
    // The areas and their buttons must exist by now. The top layout also gives the bottom area its
    // frame, whose width the bottom row divides, so these two calls cannot be swapped.
    layoutTopArea();
    layoutBottomRow(kLayoutBottomMargin, kLayoutBottomGap);
}

// Set at each appearance, not once at load, because the bar belongs to the navigation controller
// and other pages on the stack may have coloured it differently.
void WyxClassMainViewController::viewWillAppear(bool animated) {
    RootTemplateViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        UINavigationController_Extension::setNavigationBarBarTintColor(*navigation, kModuleBlue);
}

// The area keeps the button as a subview, and the returned pointer is for the caller's own vector.
// A null action leaves the button without a target.
std::shared_ptr<platform::Button> WyxClassMainViewController::addButton(platform::View& area,
                                                                        const std::string& title,
                                                                        const std::string& image,
                                                                        Action action) {
    auto button = std::make_shared<WyxRevHomeCenterBtn>();
    UIButton_Extension::setTitle(*button, title, platform::Image::imageNamed(image),
                                 platform::control_state::Normal);
    button->setTitleColor(platform::Color::blackColor(), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    if (action) button->addTarget(this, action, platform::control_events::TouchUpInside);
    area.addSubview(button);
    return button;
}

void WyxClassMainViewController::buildTopArea() {
    topArea_ = std::make_shared<platform::View>();
    topArea_->setClipsToBounds(true);
    topArea_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(topArea_);
    for (const auto& grid : kGrid)
        topBtns_.push_back(addButton(*topArea_, grid.title, grid.image, grid.action));
    // The optional slots: blank and hidden until the class information opens them.
    for (Action action : kSlotActions) {
        // Made with the same look and action as the grid buttons, then stripped of title and
        // image. Being appended after the six grid buttons, the slots sit in the third row.
        auto slot = addButton(*topArea_, "", "", action);
        slot->setTitle(std::nullopt, platform::control_state::Normal);
        slot->setImage(nullptr, platform::control_state::Normal);
        slot->setHidden(true);
        topBtns_.push_back(slot);
    }
}

void WyxClassMainViewController::buildBottomArea() {
    bottomArea_ = std::make_shared<platform::View>();
    bottomArea_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(bottomArea_);
    for (const auto& button : kBottom) {
        bottomBtns_.push_back(addButton(*bottomArea_, button.title, button.image, button.action));
    }
}

// Runs at load and again whenever the top area changes height, which moves the bottom area with
// it. Index and column count divide as integers: at width 360 a column is 120, so button 7 falls
// in row 2, column 1, at x 120 and y 240. Rows beyond the area's height are cut off by its
// clipping.
void WyxClassMainViewController::layoutTopArea() {
    const double width = view()->bounds().width();
    nameLabel_->setFrame({kBottomMargin, 0, width - 2 * kBottomMargin, kNameHeight});
    topArea_->setFrame({0, kNameHeight, width, topAreaHeight_});
    const double column = width / kColumns;
    for (std::size_t i = 0; i < topBtns_.size(); ++i) {
        const double row = static_cast<double>(i / kColumns);
        topBtns_[i]->setFrame({column * static_cast<double>(i % kColumns),
                               kRowTop + row * kRowPitch, column, kRowHeight});
    }
    bottomArea_->setFrame({0, kNameHeight + topAreaHeight_ + kAreaGap, width, kBottomAreaHeight});
}

// Shares what is left after the margins and gaps equally. With an area 370 wide, margin 30, gap 20
// and three buttons, each is (370 - 60 - 40) / 3 = 90 wide, starting at 30, 140 and 250. The early
// return avoids dividing by zero.
void WyxClassMainViewController::layoutBottomRow(double margin, double gap) {
    const double count = static_cast<double>(bottomBtns_.size());
    if (count == 0) return;
    const double width = (bottomArea_->bounds().width() - 2 * margin - (count - 1) * gap) / count;
    for (std::size_t i = 0; i < bottomBtns_.size(); ++i) {
        bottomBtns_[i]->setFrame({margin + static_cast<double>(i) * (width + gap), kBottomRowTop,
                                  width, kBottomButtonHeight});
    }
}

// Needs the loaded view, since nameLabel_ is created there. A null class clears the name and sends
// no request.
void WyxClassMainViewController::setMainClass(std::shared_ptr<KibClass> mainClass) {
    mainClass_ = std::move(mainClass);
    const auto name = mainClass_ ? platform::Json::text(mainClass_->class_name()) : std::nullopt;
    nameLabel_->setText(name.value_or(""));
    requestClassInfo();
}

// The callbacks hold the page weakly, so a reply after it is gone changes nothing and shows no
// error. A failure leaves the screen as it was, with an empty notice text if the error has no
// message.
void WyxClassMainViewController::requestClassInfo() {
    if (!mainClass_) return;
    platform::WeakRef<WyxClassMainViewController> weakSelf(this);
    classInfoRequest_ = KibHTTPEngine::sharedEngine()->revise_getClassInfoWithClassId(
        platform::Json::text(mainClass_->class_id()),
        [weakSelf](const std::shared_ptr<KibTrain>& info) {
            if (auto self = weakSelf.lock()) self->setClassInfo(info);
        },
        [weakSelf](const OrvRequestError& error) {
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

// Read from the class object, so before class information arrives it gives whatever role the class
// came with, and 0 when there is no class.
long long WyxClassMainViewController::roleCode() const {
    return mainClass_ ? mainClass_->userRoleCode() : 0;
}

// Applies one reply to the screen. A null reply is stored but leaves the buttons untouched.
void WyxClassMainViewController::setClassInfo(std::shared_ptr<KibTrain> classInfo) {
    classInfo_ = std::move(classInfo);
    if (!classInfo_ || !mainClass_) return;
    // Stored first because roleCode(), used by the checks below and by the routes at a tap, reads
    // it back from the class. A missing or unreadable role becomes 0.
    mainClass_->setUserRoleCode(platform::Json::integer(classInfo_->userRoleCode()).value_or(0));
    setHaveMoreThingToShow(KibTrain::isOn(classInfo_->isPick()) ||
                           KibTrain::isOn(classInfo_->isOpenJob()) ||
                           KibTrain::isOn(classInfo_->isOpenCourse()));
    auto& forum = *topBtns_[2];
    // A missing count is taken as 0 and clears the mark; 1 or more shows it.
    if (platform::Json::integer(classInfo_->updateTopCount()).value_or(0) >= 1) {
        UIButton_RedPoint::addRedPoint(forum);
    } else {
        UIButton_RedPoint::removeRedPoint(forum);
    }
    // Lecturers, role 3, get no questionnaire button even when the class has one.
    if (KibTrain::isOn(classInfo_->hasQuestionnare()) && roleCode() != R::kLecturer)
        addQuestionnaireButton();
    if (KibUser::isAdmin(roleCode())) addAnalysisButton();
}

// Resets the slots, then fills them from the front with the functions that are open, keeping their
// fixed order. With pick-up off and the other two on, homework lands in slot 0, course in slot 1,
// and slot 2 stays blank.
void WyxClassMainViewController::setHaveMoreThingToShow(bool haveMore) {
    haveMoreThingToShow_ = haveMore;
    const auto& info = classInfo_;
    slotModels_ = {WyxFuncBtnModel::initWithTitle(R::kPick, "home_btn_car_normal",
                                                  info && KibTrain::isOn(info->isPick())),
                   WyxFuncBtnModel::initWithTitle(R::kHomework, "home_btn_course_normal",
                                                  info && KibTrain::isOn(info->isOpenJob())),
                   WyxFuncBtnModel::initWithTitle(R::kCourse, "home_btn_work_normal",
                                                  info && KibTrain::isOn(info->isOpenCourse()))};
    std::vector<std::shared_ptr<WyxFuncBtnModel>> open;
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = *topBtns_[kFirstSlot + i];
        // All slots are emptied before any is filled, so a function closed since the last reply
        // leaves no old title behind for openFunction to act on.
        UIButton_Extension::setHiddenWithBackgroundColor(slot, true);
        slot.setTitle(std::nullopt, platform::control_state::Normal);
        slot.setImage(nullptr, platform::control_state::Normal);
        if (slotModels_[i]->isOpen()) open.push_back(slotModels_[i]);
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
        auto& slot = *topBtns_[kFirstSlot + i];
        UIButton_Extension::setTitle(slot, open[i]->title(),
                                     platform::Image::imageNamed(open[i]->imageName()),
                                     platform::control_state::Normal);
        UIButton_Extension::setHiddenWithBackgroundColor(slot, false);
    }
    topAreaHeight_ = open.empty() ? kTopAreaHeight : kTopAreaTallHeight;
    if (!open.empty()) {
        // Once one function is open the whole third row is shown, including slots with no title or
        // image.
        for (int i = 0; i < kSlots; ++i) topBtns_[kFirstSlot + i]->setHidden(false);
    }
    // Applies the new height and shifts the bottom area. Its buttons are placed relative to that
    // area, so they need no layout of their own.
    layoutTopArea();
}

// The early return keeps a repeated reply from adding a second button to the row.
void WyxClassMainViewController::addQuestionnaireButton() {
    if (questionnaireBtn_) return;
    questionnaireBtn_ = std::make_shared<platform::Button>();
    questionnaireBtn_->setTitle(R::kQuestionnaire, platform::control_state::Normal);
    questionnaireBtn_->setImage(platform::Image::imageNamed(kQuestionnaireImage),
                                platform::control_state::Normal);
    questionnaireBtn_->setTitleColor(platform::Color::blackColor(),
                                     platform::control_state::Normal);
    questionnaireBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    // The two sets of insets offset the image upwards and the title downwards and to the left, as
    // this is a plain button and not the kind addButton creates.
    questionnaireBtn_->setImageEdgeInsets({-25, 17, 0, 11});
    questionnaireBtn_->setTitleEdgeInsets({0, -30, -39, 0});
    questionnaireBtn_->addTarget(this, &WyxClassMainViewController::questionnaireBtnClicked,
                                 platform::control_events::TouchUpInside);
    bottomArea_->addSubview(questionnaireBtn_);
    // Put first, so it takes the leftmost place and the three standard buttons move one index up.
    // The row is then laid out again for four.
    bottomBtns_.insert(bottomBtns_.begin(), questionnaireBtn_);
    layoutBottomRow(kBottomMargin, kBottomGap);
}

// Runs for each reply that finds an admin role; the new button takes the place of the previous
// right bar item.
void WyxClassMainViewController::addAnalysisButton() {
    analysisBtn_ = std::make_shared<platform::Button>();
    analysisBtn_->setImage(platform::Image::imageNamed(kAnalysisImage),
                           platform::control_state::Normal);
    analysisBtn_->setTintColor(platform::Color::whiteColor());
    analysisBtn_->sizeToFit();
    analysisBtn_->addTarget(this, &WyxClassMainViewController::showAnalysis,
                            platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(analysisBtn_));
}

// The path is joined straight onto the configured address, so any slash between them must come
// from one of the two. The id is escaped because it becomes a query value.
std::string WyxClassMainViewController::analysisAddress(const std::string& classId) {
    return platform::Settings::shared().string("community.address") + kAnalysisPath + "?trainId=" +
           platform::URLEscaping::escape(classId, platform::PercentEscapeSet::queryValue());
}
