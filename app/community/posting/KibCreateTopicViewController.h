#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/posting/KibCreateTopicViewControllerDelegate.h"
#include "app/community/posting/KibTopicComposerViewController.h"
#include "app/composer/photos/KibPhotosView.h"
#include "platform/ui/WeakRef.h"

class KibTopic;

// A new topic on a class's forum ("96") or broadcast board ("99"): text with emoji codes (at
// most 500 UTF-16 units) and up to 9 photos, which are uploaded first, all at once; the topic is
// posted once each of them has succeeded. Opened by the class topic list only.
class KibCreateTopicViewController : public KibTopicComposerViewController,
                                     public KibPhotosViewDelegate {
  public:
    static constexpr const char* kClassName = "KibCreateTopicViewController";
    // A title of one invisible character.
    static constexpr const char* kNavigationTitle = "\b";
    static constexpr const char* kTooLong = "内容过长，不能超过500字";
    static constexpr std::size_t kMostUnits = 500;
    static constexpr const char* kBroadcastBoard = "99";

    KibCreateTopicViewController();

    void viewDidLoad() override;
    void initData();
    void initView();

    void didCreateButtonClicked() override;
    void viewMoveToOrignY(double y, double duration) override;
    void didToolButtonTouchUpInside(platform::Button& button);
    void pickedImageWithImagePath(const std::string& path) override;

    void photosViewTapedAtIndex(long long index) override;
    void photosViewLongPressedAtIndex(long long index) override;

    void setDelegate(platform::WeakRef<KibCreateTopicViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::optional<std::string>& topicRequestType() const { return topicRequestType_; }
    void setTopicRequestType(std::optional<std::string> type) {
        topicRequestType_ = std::move(type);
    }
    const std::optional<std::string>& courseId() const { return courseId_; }
    void setCourseId(std::optional<std::string> id) { courseId_ = std::move(id); }
    // Adds the photo at the path to the strip.
    void setPhotoPath(const std::string& path);

    const std::shared_ptr<KibTopic>& topic() const { return topic_; }
    const std::shared_ptr<KibPhotosView>& photosView() const { return photosView_; }

  protected:
    bool isPhotoGridFull() const override { return photosView_->isOverproof(); }
    const std::vector<std::shared_ptr<KibPhoto>>& photos() const override {
        return photosView_->photos();
    }
    void removePhotoAtIndex(long long index) override;

  private:
    void prepareTopic();
    void createTopicSuccess();

    platform::WeakRef<KibCreateTopicViewControllerDelegate> delegate_;
    std::optional<std::string> topicRequestType_;
    std::optional<std::string> courseId_;
    std::shared_ptr<KibTopic> topic_;
    std::shared_ptr<KibPhotosView> photosView_;
};
