/*
 * Builds one row of the joined-circles list in code and fills it from a circle. The layout
 * function creates the subviews, hangs them in the content view and leaves the cell only weak
 * links to them, so each use locks a link and skips a part that is gone. The set-up step then ties
 * the enter button's border to its enabled state. Later, handing over a circle writes the icon,
 * name, button state and date. The content type has to be set before the circle, because the
 * placeholder image is picked while the circle is being applied.
 */
#include "app/framework/circles/KibHomeJoinedCircleCell.h"

#include <cmath>

#include "app/community/model/ZoneCircle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

// The row's layout: the icon on the left, the name and the date beside it, the enter button on
// the right ("进入" while it can be entered, "已加入" once the circle is checked).
struct KibHomeJoinedCircleCellLayout {
    // The owner argument is unused, as the layout's top object is the cell itself. The parts fit a
    // row of 375 by 80: the icon leaves 10 points above and below, and the button ends at 360,
    // leaving the same 15 on the right as the icon has on the left.
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<KibHomeJoinedCircleCell>();
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 10, 60, 60));
        auto title = std::make_shared<platform::Label>(Rect(88, 14, 190, 22));
        title->setFont(platform::Font::systemFontOfSize(16));
        auto time = std::make_shared<platform::Label>(Rect(88, 46, 190, 18));
        time->setFont(platform::Font::systemFontOfSize(12));
        time->setTextColor(platform::Color::grayColor());
        auto enter = std::make_shared<platform::Button>(Rect(292, 25, 68, 30));
        enter->setTitle("进入", platform::control_state::Normal);
        enter->setTitle("已加入", platform::control_state::Disabled);
        enter->setTitleColor(platform::Color::colorWithRed(0.0, 0.478, 1.0, 1),
                             platform::control_state::Normal);
        enter->setTitleColor(platform::Color::lightGrayColor(), platform::control_state::Disabled);
        enter->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
        // The braced list needs a single element type, hence the casts to View.
        for (const auto& part : {std::static_pointer_cast<platform::View>(icon),
                                 std::static_pointer_cast<platform::View>(title),
                                 std::static_pointer_cast<platform::View>(time),
                                 std::static_pointer_cast<platform::View>(enter)}) {
            cell->contentView()->addSubview(part);
        }
        // These links are weak; the content view is what keeps the parts alive, so they must be
        // added to it before this function returns.
        cell->iconImageView_ = icon;
        cell->circleTitleLabel_ = title;
        cell->timeLabel_ = time;
        cell->enterButton_ = enter;
        return {cell};
    }
};

namespace {
// Registers the layout during static initialisation under the class name, the same name the list
// page registers and dequeues its cells by.
const platform::Nib::Registration kLayout(KibHomeJoinedCircleCell::kClassName,
                                          KibHomeJoinedCircleCellLayout::build);
constexpr double kBorderWidth = 1;
constexpr double kBorderRadius = 5;
}  // namespace

KibHomeJoinedCircleCell::KibHomeJoinedCircleCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 80));
}

// The observer's lambda holds a bare pointer to this cell, so it has to be removed in case
// something else keeps the button alive longer than the cell.
KibHomeJoinedCircleCell::~KibHomeJoinedCircleCell() {
    auto button = enterButton();
    if (button && enabledObservation_) {
        button->enabledObservable().removeObserver(*enabledObservation_);
    }
}

void KibHomeJoinedCircleCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (auto button = enterButton()) {
        // The button only displays a state. With its touches off, a tap there counts as a tap on
        // the row, and the list page opens the circle from the row's selection.
        button->setUserInteractionEnabled(false);
        enabledObservation_ = button->enabledObservable().observe(
            [this](bool, const std::optional<bool>&) { enterButtonEnabledChanged(); }, true);
    }
    if (auto icon = iconImageView()) {
        icon->setUserInteractionEnabled(true);
        icon->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
            this, &KibHomeJoinedCircleCell::gestureTapped));
    }
}

// The border takes whichever title colour is current, so it is blue while the button is enabled
// and light gray once it is disabled. The observer's values are not needed, because the button is
// read afresh.
void KibHomeJoinedCircleCell::enterButtonEnabledChanged() {
    auto button = enterButton();
    if (!button) return;
    button->layer().setBorderWidth(kBorderWidth);
    button->layer().setBorderColor(button->currentTitleColor());
    button->layer().setCornerRadius(kBorderRadius);
}

// A value that is not a number gives the bare prefix. Otherwise the milliseconds are cut to whole
// seconds: 1500000000999 becomes 1500000000, which reads "创建时间:2017.07.14" on a device set to UTC.
std::string KibHomeJoinedCircleCell::creationText(const nlohmann::json& createdDate) {
    const auto milliseconds = platform::Json::number(createdDate);
    if (!milliseconds) return "创建时间:";
    const double seconds = std::trunc(*milliseconds / 1000);
    return "创建时间:" + platform::DateFormatter("yyyy.MM.dd").stringFromDate(seconds);
}

void KibHomeJoinedCircleCell::setZoneCircle(std::shared_ptr<ZoneCircle> circle) {
    zoneCircle_ = std::move(circle);
    if (!zoneCircle_) return;
    if (auto icon = iconImageView()) {
        const std::string id = platform::Json::text(zoneCircle_->class_icon()).value_or("");
        // An icon id of 12 gives the proxy address followed by
        // "/player/img/open/12/resolution/120x120". The id is escaped because it becomes part of
        // the address.
        const std::string url =
            platform::Settings::shared().string("resourceProxy.address") + kIconPath +
            platform::URLEscaping::escape(id, platform::PercentEscapeSet::queryValue()) +
            kIconResolution;
        // The whole address is the key of these icons.
        platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
        // Type 0 gets the "b_640@2x" placeholder and any other type "c_640@2x".
        platform::ImageView_WebCache::setImageWithURL(
            *icon, url, platform::Image::imageNamed(contentType_ != 0 ? "c_640@2x" : "b_640@2x"));
        // Half the width, 30 for the 60-point icon, turns the square into a circle; masking is
        // what clips the picture to it.
        icon->layer().setCornerRadius(icon->frame().width() / 2);
        icon->layer().setMasksToBounds(true);
    }
    if (auto title = circleTitleLabel()) {
        title->setText(platform::Json::text(zoneCircle_->class_name()).value_or(""));
    }
    if (auto button = enterButton()) {
        // A missing or non-boolean flag counts as not checked, which leaves the button enabled.
        // The change of state is what the border's observer listens for.
        button->setEnabled(!platform::Json::boolean(zoneCircle_->class_checked()).value_or(false));
    }
    if (auto time = timeLabel()) {
        time->setText(creationText(zoneCircle_->createdDate()));
        time->sizeToFit();
    }
}
