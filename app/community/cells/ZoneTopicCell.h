#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/community/cells/ZoneTopicCellDelegate.h"
#include "app/community/views/ZoneAttachmentsView.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/composer/social/KibSocialView.h"
#include "app/framework/list/TemplateCell.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

class JixTextImageView;
class ZoneDeleteLabel;
class ZoneHeadIcon;
class ZoneTopic;

namespace platform {
class Label;
}

// One topic row of a list: the author's avatar, name and time, the title, the text (cut as
// the row heights cut it), the attachments block, the social bar and, for the user's own
// topics, "删除". Every fill sets every field and makes the text view anew, so nothing of the
// previous topic stays.
class ZoneTopicCell : public TemplateCell,
                      public ZoneAttachmentsViewDelegate,
                      public KibHeadIconDelegate,
                      public KibSocialViewDelegate {
  public:
    static constexpr const char* kReuseIdentifier = "TopicCell";
    static constexpr const char* kDeleteText = " 删除";
    static constexpr double kTitleTop = 60;

    ZoneTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setDelegate(platform::WeakRef<ZoneTopicCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    virtual void setTopic(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                          bool showPart);
    // The name and the text mark the search text.
    virtual void setTopic_searchText(const std::shared_ptr<ZoneTopic>& topic,
                                     platform::IndexPath path, bool showPart,
                                     const std::string& searchText);
    // Every occurrence of the pattern in green, matched as typed: no character of it is read as
    // pattern syntax.
    static platform::AttributedString highlightString(const std::string& text,
                                                      const std::string& pattern);
    static platform::Color highlightColor();
    // "MM-dd HH:mm" of a time in milliseconds.
    static std::string timeText(const nlohmann::json& createdTime);

    void layoutSubviews() override;
    void deleteButtonClicked();
    void headIconClicked() override;
    void attachmentsViewClickedAtIndex(long long index) override;
    void socialViewClickedAtIndex(long long index) override;

    platform::IndexPath indexPath() const { return indexPath_; }
    const std::shared_ptr<ZoneTopic>& topic() const { return topic_; }
    const std::shared_ptr<platform::View>& bodyView() const { return bodyView_; }
    const std::shared_ptr<ZoneHeadIcon>& headIcon() const { return headIcon_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ZoneDeleteLabel>& delLabel() const { return delLabel_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<JixTextImageView>& textView() const { return textView_; }
    const std::shared_ptr<ZoneAttachmentsView>& attachmentsView() const { return attachmentsView_; }
    const std::shared_ptr<KibSocialView>& footerView() const { return footerView_; }

  protected:
    // The parts both fills share, before the text view is made.
    void fillCommon(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path);
    void fillRest();
    void replaceTextView(std::shared_ptr<JixTextImageView> view, platform::View& parent);
    bool delegateAnswers(ZoneTopicCellDelegate::Operation operation) const;

    platform::WeakRef<ZoneTopicCellDelegate> delegate_;
    platform::IndexPath indexPath_;
    std::shared_ptr<ZoneTopic> topic_;
    std::shared_ptr<platform::View> bodyView_;
    std::shared_ptr<ZoneHeadIcon> headIcon_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<ZoneDeleteLabel> delLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<JixTextImageView> textView_;
    std::shared_ptr<ZoneAttachmentsView> attachmentsView_;
    std::shared_ptr<KibSocialView> footerView_;
    // Where the social bar starts, from the last layout.
    double contentBottom_ = 0;
};
