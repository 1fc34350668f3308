/*
 * Lays out a card with a greeting label and a button, and registers that layout under the cell's
 * class name. setSubscription writes the greeting, and a tap on the button goes through
 * historyBtnClicked to the callback given to setHistory. The card and label pointers are filled by
 * the layout, not by the constructor.
 */
#include "app/message/cells/WyxSubscribeWelcomeCell.h"

#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using platform::Rect;

struct WyxSubscribeWelcomeCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxSubscribeWelcomeCell>();
        // The card leaves 10 points on each side of the cell: 10 + 355 + 10 = 375 across and 10 +
        // 90 + 10 = 110, which is kHeight, down. A change to kHeight needs a matching change here.
        auto card = std::make_shared<platform::View>(Rect(10, 10, 355, 90));
        card->setBackgroundColor(platform::Color::whiteColor());
        card->layer().setCornerRadius(5);
        card->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto label = std::make_shared<platform::Label>(Rect(15, 15, 325, 21));
        label->setFont(platform::Font::systemFontOfSize(16));
        label->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto history = std::make_shared<platform::Button>(Rect(15, 50, 120, 28));
        history->setTitle(WyxSubscribeWelcomeCell::kHistoryTitle, platform::control_state::Normal);
        history->setTitleColor(platform::Color::colorWithRed(1 / 255.0, 169 / 255.0, 242 / 255.0),
                               platform::control_state::Normal);
        history->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
        // The target is a raw pointer, so the cell does not keep itself alive through its own
        // button.
        history->addTarget(cell.get(), &WyxSubscribeWelcomeCell::historyBtnClicked,
                           platform::control_events::TouchUpInside);
        card->addSubview(label);
        card->addSubview(history);
        cell->contentView()->addSubview(card);
        cell->bgView_ = card;
        cell->welcomeLabel_ = label;
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kSubscribeWelcomeCellLayout(WyxSubscribeWelcomeCell::kClassName,
                                                              WyxSubscribeWelcomeCellLayout::build);

}  // namespace

WyxSubscribeWelcomeCell::WyxSubscribeWelcomeCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, kHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::colorWithWhite(0.95));
}

std::string WyxSubscribeWelcomeCell::welcomeText(const WyxSubscription& subscription) {
    // A name without a text form leaves the quotes empty instead of failing.
    return "欢迎关注\"" + platform::Json::text(subscription.subscribeName()).value_or("") + "\"";
}

void WyxSubscribeWelcomeCell::setSubscription(std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    // Tests the member, because the parameter has been moved from. The label is null in a cell
    // that was constructed without the layout.
    if (subscription_ && welcomeLabel_) welcomeLabel_->setText(welcomeText(*subscription_));
}

void WyxSubscribeWelcomeCell::historyBtnClicked() {
    // Calling an empty std::function throws, so a tap before setHistory does nothing.
    if (history_) history_();
}
