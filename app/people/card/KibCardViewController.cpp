/*
 * Fetches one user's details and fills a card of labels and a round avatar inside a scroll view.
 * Setting the user id, a change of the stored avatar address and a retry after a network error all
 * lead to getUserInfo, whose reply goes through setUser. setUser writes into views that
 * viewDidLoad builds, so the view must be loaded before a user is shown. Whether the card is
 * editable decides the text of the mobile label and the button in the navigation bar.
 */
#include "app/people/card/KibCardViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibPageFit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

namespace {

// A field that is missing or has no text form becomes an empty label.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// Gives the text rows a shared left edge at 110, clear of the avatar, which ends at 90; the caller
// supplies the height position.
std::shared_ptr<platform::Label> cardLabel(platform::View& panel, double y) {
    auto label = std::make_shared<platform::Label>(platform::Rect{110, y, 170, 20});
    label->setFont(platform::Font::systemFontOfSize(15));
    label->setNumberOfLines(0);
    panel.addSubview(label);
    return label;
}

}  // namespace

platform::Rect KibCardViewController::setLabelBoundsWithFont(const platform::Font& font,
                                                             const std::string& content) {
    const auto size = platform::TextMeasurer::sizeOfText(content, font, {kLabelWidth, 0});
    return platform::Rect{0, 0, kLabelWidth, size.height};
}

void KibCardViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    KibPageFit::standBelowBars(*view());
    const auto screen = platform::Screen::mainScreen().bounds();
    mainScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    KibPageFit::fills(*mainScrollView_);
    detailView_ =
        std::make_shared<platform::View>(platform::Rect{10, 10, screen.width() - 20, 480});
    detailView_->setBackgroundColor(platform::Color::whiteColor());
    iconImgView_ = std::make_shared<platform::ImageView>(platform::Rect{20, 20, 70, 70});
    detailView_->addSubview(iconImgView_);
    nameLabel_ = cardLabel(*detailView_, 30);
    organizationLabel_ = cardLabel(*detailView_, 60);
    companyLabel_ = cardLabel(*detailView_, 120);
    mobileLabel_ = cardLabel(*detailView_, 160);
    phoneLabel_ = cardLabel(*detailView_, 200);
    emailLabel_ = cardLabel(*detailView_, 240);
    mainScrollView_->addSubview(detailView_);
    view()->addSubview(mainScrollView_);
    auto store = UserDefault::sharedUser();
    // A new avatar address fetches the whole user again, so the labels are refreshed along with
    // the picture.
    store->iconUrlObservable().observe(platform::sharedFrom(this),
                                       [this](const auto&, const auto&) { getUserInfo(); });
}

void KibCardViewController::setUserId(std::string userId) {
    userId_ = std::move(userId);
    getUserInfo();
}

// setUser reads the flag when it fills the mobile label, so a change shows in that label at the
// next fill.
void KibCardViewController::setEditable(bool editable) {
    editable_ = editable;
    if (!editable_) return;
    auto edit = platform::Button::buttonWithType(platform::ButtonType::Custom);
    edit->setFrame(platform::Rect{0, 0, 39, 39});
    edit->setTitle(platform::Bundle::main().localizedStringForKey("Edit", "Edit"),
                   platform::control_state::Normal);
    edit->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    // Equal and opposite insets move the title 10 points to the right without narrowing the space
    // it has.
    edit->setTitleEdgeInsets({0, 10, 0, -10});
    edit->addTarget(this, &KibCardViewController::didEditButtonClicked,
                    platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(edit));
}

void KibCardViewController::loadDataAgain() {
    getUserInfo();
}

void KibCardViewController::getUserInfo() {
    platform::WeakRef<KibCardViewController> weakSelf(this);
    getUserDetailRequest_ = KibHTTPEngine::sharedEngine()->getUserDetailWithUserId(
        userId_, classId_,
        [weakSelf](const std::shared_ptr<KibUser>& user) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A null user is passed on as well; setUser then blanks the card.
            self->setUser(user);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            // Errors other than a network failure are dropped, and the card keeps what it shows.
            if (!self || error.messageCode() != OrvHTTPEngine::kNetworkErrorCode) return;
            self->showNetworkErrorWithFrame(self->view()->frame());
        });
}

void KibCardViewController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    // Stands in for a null user, so the code below needs no null checks and every field reads as
    // empty.
    const KibUser empty;
    const KibUser& shown = user_ ? *user_ : empty;
    const std::string icon = textOf(shown.iconUrl());
    // The cache entry goes before the load below, so that load cannot settle for it.
    platform::ImageCache::sharedImageCache().removeImageForKey(Utility::iconUrlWithString(icon));
    const auto screen = platform::Screen::mainScreen().bounds();
    mainScrollView_->setFrame(view()->bounds());
    // The panel ends at 10 + 480 = 490, which leaves 14 points under it when scrolled to the end.
    mainScrollView_->setContentSize({screen.width(), 504});
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(
        *iconImgView_, icon, platform::Image::imageNamed("Default_head_portrait_1"));
    // Half the height of the square 70-point view is 35, which makes it a circle; without clipping
    // the picture would still show its corners.
    iconImgView_->layer().setCornerRadius(iconImgView_->frame().height() / 2);
    iconImgView_->setClipsToBounds(true);
    nameLabel_->setText(textOf(shown.name()));
    // The two spaces are there even when one of the names is empty.
    organizationLabel_->setText(textOf(shown.organizationName()) + "  " + textOf(shown.postName()));
    companyLabel_->setText(textOf(shown.companyName()));
    mobileLabel_->setText(editable_ ? textOf(shown.mobile()) : kSecret);
    phoneLabel_->setText(textOf(shown.phone()));
    emailLabel_->setText(textOf(shown.email()));
    // Measured from the label's own text, so it has to follow setText. The origin stays and the
    // height grows with a long address, which can wrap within 170 points.
    auto bounds = setLabelBoundsWithFont(emailLabel_->font(), emailLabel_->text());
    emailLabel_->setFrame(platform::Rect{emailLabel_->frame().origin.x,
                                         emailLabel_->frame().origin.y, bounds.width(),
                                         bounds.height()});
}

void KibCardViewController::didEditButtonClicked() {
    // The editor is looked up by its class name, so this page does not depend on the editor's
    // header.
    auto editor = KibPageRegistry::shared().pageWithClassName("KibEditCardViewController");
    // Has to be set before the push, which is when the bar's visibility is decided.
    editor->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}
