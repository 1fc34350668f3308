#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class KibTopic;

namespace platform {
class Label;
}

// One comment on an article: its author, its floor, when it was written and its text with
// inline emoji.
class WyxSubscribeCommentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxSubscribeCommentCell";

    WyxSubscribeCommentCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    // "<n>楼", the first row being floor 1.
    static std::string floorText(long row);
    static double heightFor(const KibTopic& topic, double width);

    void setTopic(std::shared_ptr<KibTopic> topic);
    void setIndexPath(platform::IndexPath path);
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& floorLbael() const { return floorLbael_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

  private:
    std::shared_ptr<KibTopic> topic_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> floorLbael_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
};
