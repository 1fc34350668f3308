#pragma once

#include <functional>
#include <memory>

#include "app/community/cells/ZoneTopicCell.h"

class WyxCircleSocialView;
class WyxInsetsLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

// The circle form of the topic row: the author's role, the forum tag and the circle's social
// bar with praise, comment and collect counts; topics of the special circle (a setting) show
// its theme and lantern, which a reused cell drops again for another circle's topic.
class WyxCircleTopicCell : public ZoneTopicCell {
  public:
    static constexpr const char* kSpecialCircleSetting = "community.specialCircleId";
    static constexpr const char* kLanternImage = "lantern";
    static constexpr const char* kHiddenRole = "05";

    WyxCircleTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setTopic(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                  bool showPart) override;
    void setTopic_searchText(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                             bool showPart, const std::string& searchText) override;
    void configureViewWithModel(const ZoneTopic& topic);
    void hideDeleteAndSkimTimesLabel();
    void classificationClicked();
    // Told the row number when the forum tag is tapped.
    void setClassificationBtnClicked(std::function<void(long)> clicked) {
        classificationBtnClicked_ = std::move(clicked);
    }
    void layoutSubviews() override;

    const std::shared_ptr<WyxInsetsLabel>& roleLabel() const { return roleLabel_; }
    const std::shared_ptr<platform::Button>& classificationBtn() const {
        return classificationBtn_;
    }
    const std::shared_ptr<WyxCircleSocialView>& socialView() const { return socialView_; }
    // None until the theme was first shown.
    const std::shared_ptr<platform::ImageView>& lanternView() const { return lanternView_; }
    bool showsSpecialTheme() const { return themed_; }

  private:
    void applyTheme(bool special);

    std::shared_ptr<WyxInsetsLabel> roleLabel_;
    std::shared_ptr<platform::Button> classificationBtn_;
    std::function<void(long)> classificationBtnClicked_;
    std::shared_ptr<WyxCircleSocialView> socialView_;
    std::shared_ptr<platform::ImageView> lanternView_;
    bool themed_ = false;
};
