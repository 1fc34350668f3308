/*
 * Builds a two-button switch in code, registered under the class name that viewFromXIB looks up,
 * and reports taps without acting on them. The layout struct makes the header, wires the buttons
 * to the click methods and stores them in the header's weak members. A tap runs through choose to
 * the owner's callback, and the owner answers with setSelectIndex, which stores the index and
 * recolours the buttons.
 */
#include "app/course/table/WyxRevCourseFuncHeaderView.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/framework/controls/WyxRoundButton.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

// The same grey as the header's background, so the chosen button blends into the bar while the
// other stands out.
const platform::Color kChosen = platform::Color::colorWithWhite(0.922);
const platform::Color kOther = platform::Color::colorWithRed(0.851, 0.855, 0.859);

}  // namespace

// The layout: the two buttons 100 wide side by side from the left, and a hairline along the
// bottom from the comment button's right edge to 15 before the right edge.
struct WyxRevCourseFuncHeaderViewLayout {
    static std::shared_ptr<WyxRoundButton> button(const char* title) {
        auto made = std::make_shared<WyxRoundButton>(platform::ButtonType::Custom);
        made->setTitle(title, platform::control_state::Normal);
        made->setTitleColor(platform::Color::colorWithWhite(0.2), platform::control_state::Normal);
        made->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
        return made;
    }

    static platform::Nib::Objects build(platform::Object*) {
        auto header = std::make_shared<WyxRevCourseFuncHeaderView>();
        header->setFrame({0, 0, 375, WyxRevCourseFuncHeaderView::kHeight});
        header->setBackgroundColor(kChosen);
        auto chapters = button(WyxRevCourseFuncHeaderView::kChapters);
        auto comments = button(WyxRevCourseFuncHeaderView::kComments);
        chapters->setFrame({0, 0, 100, WyxRevCourseFuncHeaderView::kHeight});
        comments->setFrame({100, 0, 100, WyxRevCourseFuncHeaderView::kHeight});
        // The header goes in as a plain pointer: it holds the buttons as subviews, and an owning
        // reference back would make a cycle.
        chapters->addTarget(header.get(), &WyxRevCourseFuncHeaderView::chapterBtnClicked,
                            platform::control_events::TouchUpInside);
        comments->addTarget(header.get(), &WyxRevCourseFuncHeaderView::commentBtnClicked,
                            platform::control_events::TouchUpInside);
        header->addSubview(chapters);
        header->addSubview(comments);
        auto line = std::make_shared<platform::View>();
        line->setBackgroundColor(platform::Color::lightGrayColor());
        header->addSubview(line);
        const auto* bar = header.get();
        const auto* right = comments.get();
        line->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            // At the initial width of 375 the line runs from 100 + 100 = 200 to 375 - 15 = 360.
            make.left().equalTo(right->mas_right());
            make.right().equalTo(bar->mas_right()).offset(-15);
            make.bottom().equalTo(bar->mas_bottom());
            make.height().equalTo(0.5);
        });
        header->chapterBtn_ = chapters;
        header->commentBtn_ = comments;
        // Must follow the two assignments above: setSelectIndex reaches the buttons through them
        // and would colour nothing while they are empty.
        header->setSelectIndex(0);
        return {header};
    }
};

namespace {
const platform::Nib::Registration kRevCourseFuncHeaderViewLayout(
    WyxRevCourseFuncHeaderView::kClassName, WyxRevCourseFuncHeaderViewLayout::build);
}  // namespace

std::shared_ptr<WyxRevCourseFuncHeaderView> WyxRevCourseFuncHeaderView::viewFromXIB() {
    return UIView_Extension::viewFromXIB<WyxRevCourseFuncHeaderView>(kClassName);
}

// An index other than 0 or 1 is stored too and gives both buttons the colour of the one not
// chosen.
void WyxRevCourseFuncHeaderView::setSelectIndex(long index) {
    selectIndex_ = index;
    if (auto chapters = chapterBtn()) chapters->setBackgroundColor(index == 0 ? kChosen : kOther);
    if (auto comments = commentBtn()) comments->setBackgroundColor(index == 1 ? kChosen : kOther);
}

void WyxRevCourseFuncHeaderView::setCommentNum(std::optional<long long> number) {
    // No number leaves the last count and title standing; 12 turns the title into 评论（12）.
    if (!number) return;
    commentNum_ = number;
    if (auto comments = commentBtn())
        comments->setTitle(WyxCommentFields::filled(kCommentsFormat, std::to_string(*number)),
                           platform::control_state::Normal);
}

void WyxRevCourseFuncHeaderView::chapterBtnClicked() {
    choose(0);
}

void WyxRevCourseFuncHeaderView::commentBtnClicked() {
    choose(1);
}

void WyxRevCourseFuncHeaderView::choose(long index) {
    // selectIndex_ stays as it is here: a tap on comments at 0 passes 1 to the owner, and until
    // setSelectIndex(1) comes, another such tap passes 1 again.
    if (selectIndex_ != index && changeCondition_) changeCondition_(index);
}
