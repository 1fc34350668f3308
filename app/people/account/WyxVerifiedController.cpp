/*
 * Shows an account's verification status as texts and as a colour for the page's upper part and
 * the navigation bar. setAccountType and setUser write straight into labels that viewDidLoad
 * creates, so the view must be loaded before either is called. The colour takes another path:
 * setAccountType stores it in bgColor_, viewWillAppear applies it, and viewWillDisappear puts the
 * bar's former colour back.
 */
#include "app/people/account/WyxVerifiedController.h"

#include "app/gateway/model/KibUser.h"
#include "app/session/extensions/UINavigationController_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr const char* kVerified = "实名认证已成功，可以使用所有功能。";

platform::Color verifiedControllerBlue() {
    return platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0);
}

// Adds a label 40 high to the parent; zero lines lifts the line limit, so a long status text can
// wrap.
std::shared_ptr<platform::Label> statusLabel(platform::View& parent, double y, std::string text) {
    auto label = std::make_shared<platform::Label>(platform::Rect{20, y, 335, 40});
    label->setNumberOfLines(0);
    label->setText(std::move(text));
    parent.addSubview(label);
    return label;
}

}  // namespace

std::optional<WyxVerifiedController::Status> WyxVerifiedController::statusOf(std::uint64_t type) {
    switch (type) {
        case 1:
            return Status{"账号已注册成功，可以使用基本功能。",
                          "ZPL系统尚未收录您的个人信息，所以部分功能仍无权使用。",
                          platform::Color::colorWithRed(0.941, 0.506, 0.227)};
        case 2:
            return Status{kVerified,
                          "ZPL系统尚未收录您的个人信息，账号有效期满后将降为外部注册用户。",
                          verifiedControllerBlue()};
        case 3:
            return Status{kVerified, "ZPL系统已查询到您的个人信息，您的信息将与ZPL系统保持同步。",
                          verifiedControllerBlue()};
        default:
            return std::nullopt;
    }
}

void WyxVerifiedController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    bgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, view()->bounds().width(), 200});
    view()->addSubview(bgView_);
    // The three status labels lie at 20, 60 and 100 inside the 200 high background; name and ID
    // number follow at 220 and 260, directly on the view.
    firstLabel_ = statusLabel(*bgView_, 20, "账号状态");
    secondLabel_ = statusLabel(*bgView_, 60, "");
    thirdLabel_ = statusLabel(*bgView_, 100, "");
    nameLabel_ = statusLabel(*view(), 220, "");
    identityLabel_ = statusLabel(*view(), 260, "");
}

void WyxVerifiedController::setAccountType(std::uint64_t type) {
    accountType_ = type;
    const auto status = statusOf(type);
    // A type such as 0 or 4 is still stored, but texts, colour and title stay as they were.
    if (!status) return;
    bgColor_ = status->color;
    firstLabel_->setText(status->first);
    secondLabel_->setText("");
    thirdLabel_->setText(status->third);
    navigationItem().setTitle(kTitle);
}

// A null user clears both labels.
void WyxVerifiedController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    nameLabel_->setText(user_ ? platform::Json::text(user_->name()).value_or("") : "");
    identityLabel_->setText(user_ ? platform::Json::text(user_->idNumber()).value_or("") : "");
}

void WyxVerifiedController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController()) {
        // Read before the bar is recoloured, or the status colour itself would be saved as the one
        // to restore. It is read anew each time the page appears.
        originNavBarColor_ =
            UINavigationController_Extension::getNavigationBarBarTintColor(*navigation);
        UINavigationController_Extension::setNavigationBarBarTintColor(*navigation, bgColor_);
    }
    bgView_->setBackgroundColor(bgColor_);
}

void WyxVerifiedController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        UINavigationController_Extension::setNavigationBarBarTintColor(*navigation,
                                                                       originNavBarColor_);
}
