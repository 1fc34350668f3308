#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class ZoneAttachmentView;
class ZoneTopic;
class WyxMineCommentsHeadView;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One of the user's comments on a topic: the comment's head, the topic's title, text and
// "#circle/forum#", then the comment itself: its picture, its voice clip, or its text with
// inline emoji. An attachment of any other kind shows neither area and no text. The row sizes
// itself.
class WyxTopicMyCommentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxTopicMyCommentCell";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";
    static constexpr double kImageHeight = 150;
    static constexpr double kAudioHeight = 55;

    WyxTopicMyCommentCell();

    // "#<circle>/<forum>#", "#<circle>#" without a forum, nothing without a circle.
    static std::string forumText(const ZoneTopic& topic);

    void setTopic(std::shared_ptr<ZoneTopic> topic);
    const std::shared_ptr<ZoneTopic>& topic() const { return topic_; }
    void hideImageView();
    void hideAudioAttachmentView();
    platform::Size systemLayoutSizeFittingSize(platform::Size target) override;
    void layoutSubviews() override;

    const std::shared_ptr<WyxMineCommentsHeadView>& headView() const { return headView_; }
    const std::shared_ptr<platform::Label>& topicTitleLabel() const { return topicTitleLabel_; }
    const std::shared_ptr<platform::Label>& topicContentLabel() const { return topicContentLabel_; }
    const std::shared_ptr<platform::Label>& forumLabel() const { return forumLabel_; }
    const std::shared_ptr<platform::Label>& replyLabel() const { return replyLabel_; }
    const std::shared_ptr<platform::ImageView>& replyImageView() const { return replyImageView_; }
    const std::shared_ptr<platform::View>& audioAttachmentView() const {
        return audioAttachmentView_;
    }
    // The voice row inside the voice area while one shows, else null.
    const std::shared_ptr<ZoneAttachmentView>& attachmentView() const { return attachmentView_; }
    double imageHeight() const { return imageHeight_; }
    double attachHeight() const { return attachHeight_; }

  private:
    friend struct WyxTopicMyCommentCellLayout;
    void showPicture(const std::string& url);
    void showVoice(const std::shared_ptr<class KibAttachment>& attachment);
    double textHeight(const platform::Label& label, double width) const;

    std::shared_ptr<ZoneTopic> topic_;
    std::shared_ptr<WyxMineCommentsHeadView> headView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::Label> topicTitleLabel_;
    std::shared_ptr<platform::Label> forumLabel_;
    std::shared_ptr<platform::Label> topicContentLabel_;
    std::shared_ptr<platform::Label> replyLabel_;
    std::shared_ptr<platform::ImageView> replyImageView_;
    std::shared_ptr<platform::View> audioAttachmentView_;
    std::shared_ptr<ZoneAttachmentView> attachmentView_;
    double imageHeight_ = 0;
    double attachHeight_ = 0;
};
