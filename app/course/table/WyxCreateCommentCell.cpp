/*
 * Builds the row that invites the user to write a comment and dresses it with the user's picture.
 * The layout makes the avatar and the prompt and stores them in the cell; awakeFromNib() then
 * works on those stored views, so it has to run after the layout.
 */
#include "app/course/table/WyxCreateCommentCell.h"

#include "app/session/UserDefault.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

// The layout: a 36-point avatar 15 from the left, the prompt framed to the right of it.
struct WyxCreateCommentCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxCreateCommentCell>();
        auto avatar = std::make_shared<platform::ImageView>(platform::Rect{15, 12, 36, 36});
        // The prompt starts 10 points after the avatar, 15 + 36 + 10 = 61, and ends 15 before the
        // right edge of a 375-point row, 61 + 299 = 360.
        auto label = std::make_shared<platform::Label>(platform::Rect{61, 15, 299, 30});
        label->setFont(platform::Font::systemFontOfSize(13));
        label->setTextColor(platform::Color::lightGrayColor());
        label->setText(WyxCreateCommentCell::kPrompt);
        label->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        cell->contentView()->addSubview(avatar);
        cell->contentView()->addSubview(label);
        // The cell keeps weak pointers, and the content view, which holds the views as its
        // subviews, keeps them alive.
        cell->avatarView_ = avatar;
        cell->commentLabel_ = label;
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kCreateCommentCellLayout(WyxCreateCommentCell::kClassName,
                                                           WyxCreateCommentCellLayout::build);
}  // namespace

WyxCreateCommentCell::WyxCreateCommentCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame({0, 0, 375, kHeight});
    contentView()->setBackgroundColor(platform::Color::colorWithWhite(0.922));
}

void WyxCreateCommentCell::awakeFromNib() {
    platform::TableViewCell::awakeFromNib();
    if (auto avatar = avatarView()) {
        const auto& icon = UserDefault::sharedUser()->iconUrl();
        // A user without an icon address gives an empty one here, and the named placeholder image
        // is passed along with it.
        platform::ImageView_WebCache::setImageWithURL(*avatar, icon.value_or(""),
                                                      platform::Image::imageNamed(kPlaceholder));
        // Half the width turns the square into a circle, 36 / 2 = 18. The clipping below is needed
        // for the picture itself to be cut to it.
        avatar->layer().setCornerRadius(avatar->frame().width() / 2);
        avatar->setClipsToBounds(true);
    }
    if (auto label = commentLabel()) {
        label->layer().setBorderColor(platform::Color::lightGrayColor());
        label->layer().setBorderWidth(0.5);
    }
    UIView_Extension::addBorderLine(*contentView(), 2, platform::Color::lightGrayColor(),
                                    {0, 15, 0, 15});
}
