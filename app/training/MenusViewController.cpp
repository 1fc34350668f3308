/*
 * Builds the class menu and turns taps on it into pages in the container that MenuManager owns.
 * Giving a class requests its record, and when that arrives setTrain rebuilds the grid and the
 * header from it. initData has to run before initView, because both the buttons and the header's
 * position come from entries_. A tap on the grid passes through selectMenuAtIndex to pageForEntry,
 * and the page returned becomes the drawer's centre. showTopic leads back to the forum and touches
 * the centre only when isTopicShowed_ is false.
 */
#include "app/training/MenusViewController.h"

#include <algorithm>

#include "app/framework/base/KibPageFit.h"
#include "app/framework/base/KibUserRoleReceiver.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "app/training/MenuManager.h"
#include "app/training/detail/KibClassDetailViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibTrain.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

using platform::Rect;

namespace {

namespace state = platform::control_state;

std::shared_ptr<platform::Label> whiteLabel(const Rect& frame, double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setTextColor(platform::Color::whiteColor());
    return label;
}

// Record fields are loosely typed JSON; a value that has no text form becomes an empty string, so
// labels and comparisons need no check of their own.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

MenusViewController::MenusViewController() = default;

void MenusViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initData();
    initView();
}

void MenusViewController::setCourse(std::shared_ptr<KibClass> course) {
    // Stored first, because both calls below read course_: one for the id, the other for the
    // title.
    course_ = std::move(course);
    getTrainInfo();
    MenuManager::sharedInstence()->setNavigationTitle(className());
}

void MenusViewController::getTrainInfo() {
    // The reply can come after the menu is gone. The weak reference makes it a no-op then, and the
    // pending request doesn't keep the menu alive.
    platform::WeakRef<MenusViewController> weakSelf(this);
    // With no class, or no readable id, the engine is still called, with an empty optional instead
    // of an empty string.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    getTrainInfoRequest_ = KibHTTPEngine::sharedEngine()->getClassDetailWithClassId(
        classId,
        [weakSelf](const std::shared_ptr<KibTrain>& train) {
            if (auto self = weakSelf.lock()) self->setTrain(train);
        },
        // The menu stays as it is, without the class record.
        [](const OrvRequestError&) {});
}

void MenusViewController::setTrain(std::shared_ptr<KibTrain> train) {
    train_ = std::move(train);
    // The class carries the user's role from now on, as the class home's does: a scanned class
    // comes with its id only, and a member's details show the rows of the viewer's role.
    if (course_ && train_) {
        // A missing or unreadable role code is stored as 0. The same KibClass object is shared
        // with pages already given it, so they see the new role too.
        course_->setUserRoleCode(platform::Json::integer(train_->userRoleCode()).value_or(0));
    }
    // A sign-in or broadcast page made before the record shows the role from now on.
    for (const auto& made : {signInVC_, announceVC_}) {
        // The cast gives null both for a page that has been destroyed and for one that doesn't
        // take a role, so either is skipped.
        if (auto page = std::dynamic_pointer_cast<KibUserRoleReceiver>(made.lock()))
            page->setUserRole(roleText());
    }
    // The record decides whether the station entry exists, so the grid can grow from three rows to
    // four and the header has to move down. That is why the whole menu is rebuilt instead of its
    // labels being updated.
    initData();
    initView();
}

void MenusViewController::initData() {
    isTopicShowed_ = true;
    entries_ = MenusEntries::entriesFor(train_.get());
}

void MenusViewController::initView() {
    // Takes the previous menu off the screen first; otherwise each record would stack another grid
    // and header over the old one.
    if (menuView_) menuView_->removeFromSuperview();
    // The old buttons go with the old menu. Dropping the current one as well means that a rebuilt
    // menu starts with no entry selected.
    menuButtons_.clear();
    currentMenuButton_.reset();
    KibPageFit::standBelowBars(*view());
    menuView_ = std::make_shared<platform::View>(
        Rect(0, 0, MenusEntries::kWidth, view()->bounds().height()));
    menuView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    menuView_->setBackgroundColor(platform::Color::colorWithWhite(221.0 / 255, 1));
    auto background = std::make_shared<platform::ImageView>(menuView_->bounds());
    background->setImage(platform::Image::imageNamed("class_menu_bg"));
    background->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    menuView_->addSubview(background);
    buildGrid(*menuView_);
    const int rows = MenusEntries::rowsFor(static_cast<int>(entries_.size()));
    // The header starts right under the grid: nine entries make 3 rows and a top of 228, ten make
    // 4 rows and 304.
    buildHeader(*menuView_, rows * MenusEntries::kCellHeight);
    view()->addSubview(menuView_);
}

void MenusViewController::buildGrid(platform::View& menu) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& entry = entries_[i];
        auto button =
            std::make_shared<platform::Button>(MenusEntries::frameOfEntry(static_cast<int>(i)));
        // The tag is the index into entries_, and didMenuButtonClicked passes it on as a
        // MenusEntries::Tag.
        button->setTag(static_cast<long>(i));
        button->setImage(platform::Image::imageNamed(entry.normalImage), state::Normal);
        const auto pressed = platform::Image::imageNamed(entry.pressedImage);
        button->setImage(pressed, state::Highlighted);
        button->setImage(pressed, state::Selected);
        // The entries show pictures only; a person and a script reach them by their titles.
        button->setAccessibilityIdentifier(entry.title);
        button->addTarget(this, &MenusViewController::didMenuButtonClicked,
                          platform::control_events::TouchUpInside);
        menu.addSubview(button);
        menuButtons_.push_back(button);
    }
    // Added after the buttons, so that the lines lie over the button edges and aren't covered by
    // them.
    for (const auto& frame : MenusEntries::separatorsFor(static_cast<int>(entries_.size()))) {
        auto line = std::make_shared<platform::View>(frame);
        line->setBackgroundColor(platform::Color::colorWithWhite(224.0 / 255, 1));
        menu.addSubview(line);
    }
}

// The dash stays in front of a lone end date, so that it can't be mistaken for a start: an end
// alone reads " - 24/06/30", a start alone "24/06/01". No record, or neither date, gives an empty
// line.
std::string MenusViewController::dateText(const KibTrain* train) {
    if (!train) return "";
    const auto& formatter = Utility::sharedInstence()->dateFormatter2();
    const auto start = train->startDate();
    const auto end = train->endDate();
    if (start && end) {
        return formatter->stringFromDate(*start) + " - " + formatter->stringFromDate(*end);
    }
    if (end) return " - " + formatter->stringFromDate(*end);
    if (start) return formatter->stringFromDate(*start);
    return "";
}

// Stacks the header's parts downwards with a running y, since the class name can take several
// lines. With a name 18 pt high, the level is at 48, the dates at 68, the counts at 88, the check
// button at 138 and the enter button at 188, which makes the content 228 high. Before the record
// arrives the texts are empty, but the buttons are already there.
void MenusViewController::buildHeader(platform::View& menu, double top) {
    // Down to the page's foot, however tall the drawer makes the page.
    classView_ = std::make_shared<platform::ScrollView>(
        Rect(0, top, MenusEntries::kWidth, std::max(0.0, menu.bounds().height() - top)));
    classView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    // The recognizer sits on the whole scroll view, so a tap on the header's background opens the
    // class details as well as one on the icon.
    classView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &MenusViewController::handleSingleTap));
    classIconImgView_ = std::make_shared<platform::ImageView>(Rect(20, 20, 40, 40));
    classIconImgView_->setImage(platform::Image::imageNamed("icon_head"));
    classIconImgView_->layer().setCornerRadius(20);
    classIconImgView_->layer().setMasksToBounds(true);
    classView_->addSubview(classIconImgView_);

    classTitleLabel_ = whiteLabel(Rect(70, 20, 193, 0), 15);
    classTitleLabel_->setNumberOfLines(0);
    classTitleLabel_->setText(train_ ? textOf(train_->trainName()) : "");
    // Measured only after the font, the text and the unlimited line count are set, since all three
    // decide the height. The width is fixed at 193, and 10000 leaves the height practically
    // unbounded.
    const double nameHeight = classTitleLabel_->sizeThatFits({193, 10000}).height;
    classTitleLabel_->setFrame(Rect(70, 20, 193, nameHeight));
    double y = 20 + nameHeight + 10;
    levelLabel_ = whiteLabel(Rect(70, y, 193, 20), 13);
    levelLabel_->setText(train_ ? textOf(train_->levelName()) : "");
    y += 20;
    timeLabel_ = whiteLabel(Rect(70, y, 193, 20), 11);
    timeLabel_->setText(dateText(train_.get()));
    y += 20;
    auto people = std::make_shared<platform::ImageView>(Rect(70, y, 15, 15));
    people->setImage(platform::Image::imageNamed("class_menu_icon_people"));
    userCountLabel_ = whiteLabel(Rect(90, y, 60, 15), 15);
    userCountLabel_->setText(train_ ? textOf(train_->userTotal()) : "");
    auto message = std::make_shared<platform::ImageView>(Rect(150, y, 15, 15));
    message->setImage(platform::Image::imageNamed("class_menu_icon_message"));
    topicCountLabel_ = whiteLabel(Rect(170, y, 60, 15), 15);
    topicCountLabel_->setText(train_ ? textOf(train_->topicTotal()) : "");
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             classTitleLabel_, levelLabel_, timeLabel_, people, userCountLabel_, message,
             topicCountLabel_})
        classView_->addSubview(part);
    y += 15 + 35;

    hideMenuButton_ = std::make_shared<platform::Button>(Rect(70, y, 120, 20));
    hideMenuButton_->setTitle(kHideMenuTitle, state::Normal);
    hideMenuButton_->setTitleColor(platform::Color::whiteColor(), state::Normal);
    hideMenuButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    // Equal and opposite insets move the title 5 pt to the right, away from the image, without
    // narrowing it.
    hideMenuButton_->setTitleEdgeInsets(platform::EdgeInsets(0, 5, 0, -5));
    hideMenuButton_->setImage(platform::Image::imageNamed("class_menu_btn_selected_normal"),
                              state::Normal);
    hideMenuButton_->setImage(platform::Image::imageNamed("class_menu_btn_selected_press"),
                              state::Selected);
    // Read from the stored preference on each build, so a rebuild keeps the user's choice.
    hideMenuButton_->setSelected(UserDefault::sharedUser()->hideMenu());
    hideMenuButton_->addTarget(this, &MenusViewController::didSelectedButtonClicked,
                               platform::control_events::TouchUpInside);
    classView_->addSubview(hideMenuButton_);
    y += 20 + 30;

    auto enter = std::make_shared<platform::Button>(Rect(70, y, 120, 30));
    enter->setTitle(kEnterTitle, state::Normal);
    enter->setBackgroundImage(platform::Image::imageNamed("class_menu_bg_entertheclass_normal"),
                              state::Normal);
    enter->setBackgroundImage(platform::Image::imageNamed("class_menu_bg_entertheclass_press"),
                              state::Highlighted);
    enter->addTarget(this, &MenusViewController::didAccessButtonClicked,
                     platform::control_events::TouchUpInside);
    classView_->addSubview(enter);
    // Ends 10 pt under the enter button. When this is taller than the visible part, the header
    // scrolls, so a long class name can't put the buttons out of reach.
    classView_->setContentSize({MenusEntries::kWidth, y + 30 + 10});
    menu.addSubview(classView_);
}

void MenusViewController::didMenuButtonClicked(platform::Button& button) {
    // The old selection is cleared before the new one is set. In this order, tapping the current
    // entry again leaves it selected.
    if (currentMenuButton_) currentMenuButton_->setSelected(false);
    // The handler gets a plain reference, so shared ownership is recovered from the button itself
    // to keep it for the next deselection.
    currentMenuButton_ = std::static_pointer_cast<platform::Button>(platform::sharedFrom(&button));
    button.setSelected(true);
    closeDrawer();
    const int tag = static_cast<int>(button.tag());
    selectMenuAtIndex(tag);
    if (tag == MenusEntries::kStation && train_ && textOf(train_->hasMsg()) == "1") {
        // The notice counts as read: the next build shows the plain icon.
        entries_[static_cast<std::size_t>(tag)].normalImage = MenusEntries::kStationPlainImage;
        // initData makes entries_ from the record, so the record has to change too, or a rebuild
        // from it would bring the notice back.
        train_->setHasMsg("0");
    }
    // Only grid entries have a title here. kTopics is 10, past the end even of a ten-entry list,
    // and showTopic uses the class name for it instead.
    if (tag >= 0 && static_cast<std::size_t>(tag) < entries_.size()) {
        MenuManager::sharedInstence()->setNavigationTitle(
            entries_[static_cast<std::size_t>(tag)].title);
    }
}

void MenusViewController::selectMenuAtIndex(int tag) {
    auto page = pageForEntry(tag);
    // Without a page, both the centre and isTopicShowed_ stay as they were, so the flag doesn't
    // announce a change that never happened.
    if (!page) return;
    isTopicShowed_ = tag == MenusEntries::kTopics;
    MenuManager::sharedInstence()->menuController()->setCenterViewController(std::move(page));
}

void MenusViewController::showTopic() {
    // With the forum already in the centre, closing the drawer is enough. Otherwise the entry's
    // highlight is cleared and the title returns from the entry's name to the class name.
    if (!isTopicShowed_) {
        if (currentMenuButton_) currentMenuButton_->setSelected(false);
        selectMenuAtIndex(MenusEntries::kTopics);
        MenuManager::sharedInstence()->setNavigationTitle(className());
    }
    closeDrawer();
}

void MenusViewController::didAccessButtonClicked() {
    showTopic();
}

void MenusViewController::didSelectedButtonClicked(platform::Button& button) {
    // Toggled first, so that the stored value is the one the button now shows.
    button.setSelected(!button.isSelected());
    UserDefault::sharedUser()->setHideMenu(button.isSelected());
}

void MenusViewController::handleSingleTap() {
    auto detail = platform::make<KibClassDetailViewController>();
    detail->setCourseId(classIdText());
    const auto& drawer = MenuManager::sharedInstence()->menuController();
    // The details are pushed on the navigation controller around the drawer, so they cover the
    // drawer as a whole and don't replace its centre page. If the drawer is in no navigation
    // controller, nothing opens.
    if (auto* navigation = drawer->navigationController()) {
        navigation->pushViewController(detail, true);
    }
}

void MenusViewController::closeDrawer() {
    MenuManager::sharedInstence()->menuController()->closeDrawerAnimated(true, nullptr);
}

// Empty when there is no class, unlike the request in getTrainInfo, which passes an empty
// optional.
std::string MenusViewController::classIdText() const {
    return course_ ? textOf(course_->class_id()) : "";
}

// The role comes from the record, not from course_, so it is empty until setTrain has run.
std::string MenusViewController::roleText() const {
    return train_ ? textOf(train_->userRoleCode()) : "";
}

std::string MenusViewController::className() const {
    return course_ ? textOf(course_->class_name()) : "";
}
