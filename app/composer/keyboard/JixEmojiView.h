#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/composer/emoji/JixXMLParser.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class JixEmojiView;

// Told which emoji (its code and picture name) or key ("delete", "send") was tapped.
class JixEmojiViewDelegate {
  public:
    virtual ~JixEmojiViewDelegate() = default;
    // Optional: a listener that does not answer it is not told.
    virtual bool respondsToEmojiClicked() const { return true; }
    virtual void emojiView_didEmojiClickedWithCode(JixEmojiView& view, const std::string& code,
                                                   const std::string& url) {}
};

// The app's emoji keyboard: pages of 4 rows of 7 emoji buttons (45 points square) from the
// emoji table, a page indicator, a delete key and a send key. It edits no text: its delegate
// hears what was tapped.
class JixEmojiView : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr long kDeleteTag = 10998;
    static constexpr long kSendTag = 10999;
    static constexpr long kEmojiTagBase = 11000;
    static constexpr const char* kDeleteCode = "delete";
    static constexpr const char* kSendCode = "send";
    static constexpr const char* kDeleteImage = "emoji_313";
    static constexpr std::size_t kPerPage = 28;
    static constexpr std::size_t kColumns = 7;
    static constexpr double kSide = 45;
    static constexpr double kScrollHeight = 182;
    static constexpr double kSlideDuration = 0.25;

    explicit JixEmojiView(const platform::Rect& frame);
    JixEmojiView(const platform::Rect& frame, platform::WeakRef<JixEmojiViewDelegate> delegate);

    void showEmojiView();
    void hideEmojiView();
    bool isAppeared() const { return isAppeared_; }
    void hideSendBtn();
    // Places the emoji buttons on their pages (once, while the keyboard is built).
    void reloadEmoji();

    std::shared_ptr<JixEmojiViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<JixEmojiViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::PageControl>& pageControl() const { return pageControl_; }
    const JixXMLParser::EmojiList& emojiCodeArray() const { return *emojiCodeArray_; }
    const std::vector<std::shared_ptr<platform::Button>>& emojiButtonArray() const {
        return emojiButtonArray_;
    }
    std::shared_ptr<platform::Button> sendButton() const { return sendButton_.lock(); }
    std::shared_ptr<platform::Button> deleteButton() const { return deleteButton_.lock(); }
    // n / 28 + 1: an exact multiple of 28 leaves an empty page at the end.
    long numberOfPages() const;

    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

  private:
    void emojiClicked(platform::Button& button);
    void slide(double by, bool appeared);

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<const JixXMLParser::EmojiList> emojiCodeArray_;
    std::shared_ptr<platform::PageControl> pageControl_;
    bool isAppeared_ = false;
    platform::WeakRef<JixEmojiViewDelegate> delegate_;
    std::vector<std::shared_ptr<platform::Button>> emojiButtonArray_;
    std::weak_ptr<platform::Button> sendButton_;
    std::weak_ptr<platform::Button> deleteButton_;
};
