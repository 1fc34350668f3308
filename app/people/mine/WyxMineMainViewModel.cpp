/*
 * Builds the footer with the version label at the upper right and the logout button below it, and
 * connects both to the controller's methods. The controller is held weakly and locked for each
 * connection; if it is gone, the views are still built but do nothing when touched.
 */
#include "app/people/mine/WyxMineMainViewModel.h"

#include "app/people/mine/WyxMineMainViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

// A bundle without a version entry gives the prefix alone; a version of "1.2" would give "学苑v1.2".
std::string WyxMineMainViewModel::versionText() {
    return kVersionFormat + platform::Bundle::main()
                                .objectForInfoDictionaryKey(platform::Bundle::kVersionKey)
                                .value_or("");
}

std::shared_ptr<platform::View> WyxMineMainViewModel::getTableFooterView() const {
    const auto& screen = platform::Screen::mainScreen();
    const double width = screen.bounds().width();
    // The button below ends at 40 + 44 = 84, which leaves 16 of the 100 points free under it.
    auto footer = std::make_shared<platform::View>(platform::Rect(0, 0, width, kFooterHeight));

    auto version = std::make_shared<platform::Label>();
    version->setText(versionText());
    version->setTextColor(platform::Color::colorWithWhite(0.467, 1));
    version->setFont(platform::Font::systemFontOfSize(15));
    version->setTextAlignment(platform::TextAlignment::Right);
    // Measures the text in its font, so it must come after both are set and before the frame is
    // read.
    version->sizeToFit();
    auto frame = version->frame();
    // Puts the right edge 8 points from the screen's edge: on a 375-point screen, a label 80
    // points wide starts at 375 - 8 - 80 = 287.
    frame.origin = {width - 8 - frame.width(), 15};
    version->setFrame(frame);
    // Labels ignore touches by default, so without this the double tap would not arrive.
    version->setUserInteractionEnabled(true);
    version->setAccessibilityIdentifier("versionLabel");
    if (auto page = viewController_.lock()) {
        auto doubleTap = std::make_shared<platform::TapGestureRecognizer>(
            page.get(), &WyxMineMainViewController::versionLabelTapped);
        doubleTap->setNumberOfTapsRequired(2);
        version->addGestureRecognizer(doubleTap);
    }
    footer->addSubview(version);

    auto logout = platform::Button::buttonWithType(platform::ButtonType::System);
    logout->setFrame(platform::Rect(10, 40, width - 20, 44));
    logout->setTitle(kLogoutTitle, platform::control_state::Normal);
    logout->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
    logout->setBackgroundColor(platform::Color::whiteColor());
    // One physical pixel whatever the screen's density: at scale 2 the border is 0.5 points wide.
    logout->layer().setBorderWidth(1 / screen.scale());
    logout->layer().setBorderColor(platform::Color::lightGrayColor());
    if (auto page = viewController_.lock()) {
        logout->addTarget(page.get(), &WyxMineMainViewController::didLogoutButtonClicked,
                          platform::control_events::TouchUpInside);
    }
    footer->addSubview(logout);
    return footer;
}
