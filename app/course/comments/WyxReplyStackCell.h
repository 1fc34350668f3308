#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxRevGrayBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

// The pictures of the cells with inline replies and of their reply views.
struct WyxReplyImages {
    static constexpr const char* kArrowDown = "arrow_down";
    static constexpr const char* kArrowRight = "arrow_right";
    static constexpr const char* kPraise = "home_icon_good";
    static constexpr const char* kPraised = "home_icon_good_press";
    static constexpr const char* kAvatar = "set_icon_touxiang";

    // The praise button's two pictures.
    static void setPraiseImages(platform::Button& button) {
        button.setImage(platform::Image::imageNamed(kPraise), platform::control_state::Normal);
        button.setImage(platform::Image::imageNamed(kPraised), platform::control_state::Selected);
    }
};

// What the two comment cells with inline replies share: the comment and the row it sits in,
// the three taps reported with that row (praise, reply, the replies line), the parts every such
// cell has, made once and put on the card, and the fold: the line's text with the reply count,
// the arrow, and the stack shown with its replies under its anchor or hidden at height 0. Each
// cell styles and places the parts itself.
template <class Stack>
class WyxReplyStackCell : public platform::TableViewCell {
  public:
    using Action = std::function<void(platform::IndexPath)>;
    using Images = WyxReplyImages;

    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    const platform::IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    void setPraiseAction(Action action) { praiseAction_ = std::move(action); }
    void setCommentAction(Action action) { commentAction_ = std::move(action); }
    void setSubCommentsAction(Action action) { subCommentsAction_ = std::move(action); }

    void praiseBtnClicked() { report(praiseAction_); }
    void commentBtnClicked() { report(commentAction_); }
    void subCommentsBtnClicked() { report(subCommentsAction_); }

    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<WyxRevGrayBtn>& praiseBtn() const { return praiseBtn_; }
    const std::shared_ptr<WyxRevGrayBtn>& commentBtn() const { return commentBtn_; }
    const std::shared_ptr<platform::Label>& subCommentsLabel() const { return subCommentsLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<Stack>& subCommentsView() const { return subCommentsView_; }

  protected:
    // The line's texts, and where an unfolded stack sits: `top` below the anchor's bottom and
    // `bottom` above the card's.
    struct Fold {
        const char* unfolded;
        const char* folded;
        double top;
        double bottom;
    };

    WyxReplyStackCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
        : platform::TableViewCell(style, std::move(reuseIdentifier)) {
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        containerView_ = std::make_shared<platform::View>();
        contentView()->addSubview(containerView_);
        nameLabel_ = std::make_shared<platform::Label>();
        timeLabel_ = std::make_shared<platform::Label>();
        contentLabel_ = std::make_shared<platform::Label>();
        contentLabel_->setNumberOfLines(0);
        praiseBtn_ = WyxRevGrayBtn::buttonWithType(platform::ButtonType::Custom);
        WyxReplyImages::setPraiseImages(*praiseBtn_);
        praiseBtn_->addTarget(this, &WyxReplyStackCell::praiseBtnClicked,
                              platform::control_events::TouchUpInside);
        commentBtn_ = WyxRevGrayBtn::buttonWithType(platform::ButtonType::Custom);
        commentBtn_->addTarget(this, &WyxReplyStackCell::commentBtnClicked,
                               platform::control_events::TouchUpInside);
        subCommentsLabel_ = std::make_shared<platform::Label>();
        subCommentsLabel_->setUserInteractionEnabled(true);
        subCommentsLabel_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
            this, &WyxReplyStackCell::subCommentsBtnClicked));
        arrowView_ = std::make_shared<platform::ImageView>();
        subCommentsView_ = platform::make<Stack>(platform::Rect{});
        for (const std::shared_ptr<platform::View>& view :
             std::initializer_list<std::shared_ptr<platform::View>>{
                 (nameLabel_), timeLabel_, contentLabel_,
                 std::shared_ptr<platform::View>(praiseBtn_), commentBtn_, subCommentsLabel_,
                 arrowView_, subCommentsView_}) {
            containerView_->addSubview(view);
        }
    }

    void storeComment(std::shared_ptr<WyxRevClassComment> comment) {
        comment_ = std::move(comment);
    }

    // The comment's fold: unfolded, its replies in the stack placed under `anchor`; folded, no
    // replies given and the stack 0 high on the constraints it has.
    void showFold(const platform::View& anchor, const Fold& fold) {
        const bool unfolded = comment_->isUnfold();
        const auto count = std::to_string(comment_->subCommentNum());
        subCommentsView_->setHidden(!unfolded);
        subCommentsLabel_->setText(
            WyxCommentFields::filled(unfolded ? fold.unfolded : fold.folded, count));
        arrowView_->setImage(
            platform::Image::imageNamed(unfolded ? Images::kArrowDown : Images::kArrowRight));
        if (!unfolded) {
            subCommentsView_->setSubComments(std::nullopt);
            subCommentsView_->mas_updateConstraints(
                [](platform::ConstraintMaker& make) { make.height().equalTo(0); });
            return;
        }
        subCommentsView_->setSubComments(comment_->subComments());
        const auto* card = containerView_.get();
        const auto* text = contentLabel_.get();
        subCommentsView_->mas_remakeConstraints([&](platform::ConstraintMaker& make) {
            make.left().right().equalTo(text);
            make.top().equalTo(anchor.mas_bottom()).offset(fold.top);
            make.bottom().equalTo(card->mas_bottom()).offset(-fold.bottom);
        });
    }

  private:
    void report(const Action& action) {
        if (action) action(indexPath_);
    }

    std::shared_ptr<WyxRevClassComment> comment_;
    platform::IndexPath indexPath_;
    Action praiseAction_;
    Action commentAction_;
    Action subCommentsAction_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<WyxRevGrayBtn> praiseBtn_;
    std::shared_ptr<WyxRevGrayBtn> commentBtn_;
    std::shared_ptr<platform::Label> subCommentsLabel_;
    std::shared_ptr<platform::ImageView> arrowView_;
    std::shared_ptr<Stack> subCommentsView_;
};
