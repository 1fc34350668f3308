/*
 * Builds the validity row and passes its switch's changes on to whoever set the block. The cell
 * sends nothing and leaves the member unchanged; it only reads the check status to place the
 * switch.
 */
#include "app/people/addressbook/WyxAlumniDetailCheckCell.h"

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Switch.h"

struct WyxAlumniDetailCheckCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxAlumniDetailCheckCell>();
        cell->switchBtn_ = std::make_shared<platform::Switch>(platform::Rect(306, 6, 51, 31));
        // The target is a raw pointer to the cell, which itself owns the switch.
        cell->switchBtn_->addTarget(cell.get(), &WyxAlumniDetailCheckCell::switchBtnClicked,
                                    platform::control_events::ValueChanged);
        cell->contentView()->addSubview(cell->switchBtn_);
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kAlumniDetailCheckCellLayout(
    WyxAlumniDetailCheckCell::kClassName, WyxAlumniDetailCheckCellLayout::build);

}  // namespace

WyxAlumniDetailCheckCell::WyxAlumniDetailCheckCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(platform::Rect(0, 0, 375, 44));
}

void WyxAlumniDetailCheckCell::setUser(const std::shared_ptr<KibUser>& user) {
    user_ = user;
    // The status is reversed: true means invalid and turns the switch off, while a missing member
    // or status leaves it on.
    const bool invalid = user && platform::Json::boolean(user->checkStatus()).value_or(false);
    switchBtn_->setOn(!invalid, true);
}

void WyxAlumniDetailCheckCell::switchBtnClicked(platform::Switch& button) {
    if (switchBlock_) switchBlock_(button);
}

void WyxAlumniDetailCheckCell::layoutSubviews() {
    // Runs first because the title's frame is read just after it. With the switch at 306 the title
    // must end at 298, so one starting at 15 becomes 283 wide.
    TableViewCell::layoutSubviews();
    const auto title = textLabel()->frame();
    const double right = switchBtn_->frame().minX() - 8;
    textLabel()->setFrame(
        platform::Rect(title.minX(), title.minY(), right - title.minX(), title.height()));
}
