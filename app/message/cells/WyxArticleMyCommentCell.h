#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxArticleMyComment;
class WyxMineCommentsHeadView;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One of the user's comments on an article: the comment's head, its text with inline emoji,
// and below it the article's picture, title and "#account#". The row sizes itself.
class WyxArticleMyCommentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxArticleMyCommentCell";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";

    WyxArticleMyCommentCell();

    // "#<name>#", or nothing without a name.
    static std::string subscribeNameText(const WyxArticleMyComment& comment);

    void setComment(std::shared_ptr<WyxArticleMyComment> comment);
    const std::shared_ptr<WyxArticleMyComment>& comment() const { return comment_; }
    platform::Size systemLayoutSizeFittingSize(platform::Size target) override;
    void layoutSubviews() override;

    const std::shared_ptr<WyxMineCommentsHeadView>& headView() const { return headView_; }
    const std::shared_ptr<platform::Label>& replyContentLabel() const { return replyContentLabel_; }
    const std::shared_ptr<platform::ImageView>& subscribeIconView() const {
        return subscribeIconView_;
    }
    const std::shared_ptr<platform::Label>& articleName() const { return articleName_; }
    const std::shared_ptr<platform::Label>& subscribeName() const { return subscribeName_; }

  private:
    friend struct WyxArticleMyCommentCellLayout;
    double replyHeight(double width) const;

    std::shared_ptr<WyxArticleMyComment> comment_;
    std::shared_ptr<WyxMineCommentsHeadView> headView_;
    std::shared_ptr<platform::Label> replyContentLabel_;
    std::shared_ptr<platform::View> articleView_;
    std::shared_ptr<platform::ImageView> subscribeIconView_;
    std::shared_ptr<platform::Label> articleName_;
    std::shared_ptr<platform::Label> subscribeName_;
};
