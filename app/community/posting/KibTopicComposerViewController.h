#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/community/posting/KibTopicEmojiRanges.h"
#include "app/community/posting/KibTopicPostPipeline.h"
#include "app/composer/keyboard/JixEmojiView.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

class KibPhoto;

// What the two topic posting pages share: the "发布" button, the content with emoji codes that
// act as one unit, the emoji keyboard over the tool bar, the camera and library buttons with
// their limit of 9 photos, the photo browser and the delete question of a photo, and the post
// pipeline, which leaving the page stops. Each page lays out its own views, keeps its own
// photos and builds and posts its own topic.
class KibTopicComposerViewController : public TemplateViewController,
                                       public JixEmojiViewDelegate,
                                       public platform::TextViewDelegate,
                                       public platform::ActionSheetDelegate {
  public:
    static constexpr const char* kPostTitle = "发布";
    static constexpr const char* kTooManyPhotos = "图片不能超过9张";
    static constexpr const char* kEmptyContent = "内容不能为空";
    static constexpr const char* kDeletePhotoQuestion = "是否删除该图片";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr double kEmojiHeight = 216;
    static constexpr double kSlideDuration = 0.25;
    // The keyboard's top at or above which the emoji keyboard goes away first.
    static constexpr double kKeyboardShownTop = 400;

    KibTopicComposerViewController(KibTopicEmojiRanges::Rules rules,
                                   KibTopicPostPipeline::Kind kind);

    void viewWillAppear(bool animated) override;
    // The field that asked for the focus while the page was built takes it once the page is on
    // screen (a page is built before it has a window).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void keyboardWillMoveFrom(double from, double to, double duration) override;

    // The post action, of "发布" and the emoji keyboard's send key.
    virtual void didCreateButtonClicked() = 0;
    // Animates the tool bar (and what sits on it) so that its bottom is at y.
    virtual void viewMoveToOrignY(double y, double duration) = 0;
    void showEmojiView();
    void hideEmojiView();

    void emojiView_didEmojiClickedWithCode(JixEmojiView& view, const std::string& code,
                                           const std::string& url) override;
    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;

    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::View>& toolView() const { return toolView_; }
    const std::shared_ptr<JixEmojiView>& emojiView() const { return emojiView_; }
    const std::shared_ptr<platform::Button>& createButton() const { return createButton_; }
    const KibTopicEmojiRanges& emojiRanges() const { return emojiRanges_; }
    const std::vector<platform::Utf16Range>& emojiRangeArray() const {
        return emojiRanges_.ranges();
    }
    const std::shared_ptr<KibTopicPostPipeline>& pipeline() const { return pipeline_; }
    bool isRequestFinished() const { return pipeline_->isRequestFinished(); }
    long requestCount() const { return pipeline_->requestCount(); }
    long long deleteIndex() const { return deleteIndex_; }
    const std::shared_ptr<platform::ActionSheet>& delPhotoActionSheet() const {
        return delPhotoActionSheet_;
    }

  protected:
    // The tool bar's bottom when nothing covers it, and the height the pages give the screen.
    static double screenHeight();
    static double screenWidth();
    double restingToolBarBottom() const { return screenHeight() - 64; }

    void initNavigationBar(const std::string& title);
    void addEmojiView();
    // A tool bar button of the pages' look, with its two pictures.
    std::shared_ptr<platform::Button> makeToolButton(long tag, double width, const char* normal,
                                                     const char* pressed);
    // The camera or the library, unless the page already holds 9 photos.
    bool mayPickPhotos();
    void showPhotoBrowser(long long index);
    void askToDeletePhotoAtIndex(long long index);
    // Moves a view's frame with the tool bar's curve.
    static void animateToolBarMove(double duration, std::function<void()> moves);

    virtual bool isPhotoGridFull() const = 0;
    // The page's photos, in their order.
    virtual const std::vector<std::shared_ptr<KibPhoto>>& photos() const = 0;
    std::vector<std::string> photoPaths() const;
    // Half the picture's width and height ("0_0" for a file that is no picture).
    static std::string halfSizeDesc(const std::string& path);
    virtual void removePhotoAtIndex(long long index) = 0;
    // The circle page keeps its tool bar where it is while the voice button is held.
    virtual bool keepsToolBarStill() const { return false; }
    // Asks for the focus now, and again once the page is shown.
    void focusFirst(const std::shared_ptr<platform::View>& field);

    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::View> toolView_;
    std::shared_ptr<JixEmojiView> emojiView_;
    std::shared_ptr<platform::Button> createButton_;
    KibTopicEmojiRanges emojiRanges_;
    std::shared_ptr<KibTopicPostPipeline> pipeline_;
    long long deleteIndex_ = 0;
    std::shared_ptr<platform::ActionSheet> delPhotoActionSheet_;

  private:
    void scrollTextToEnd();

    std::weak_ptr<platform::View> focusOnAppear_;
};
