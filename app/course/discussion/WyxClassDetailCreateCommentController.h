#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/online/WyxClassDetailBaseController.h"
#include "platform/ui/TextView.h"

class WyxRevClassComment;

namespace platform {
class Button;
}

// The editor of a comment on an online class or one of its tasks, presented in a stack of its
// own: the text within 140 UTF-16 units, "发布" sends it, and the opener hears of a success.
// Leaving cancels a running submit, so neither callback of it runs.
class WyxClassDetailCreateCommentController : public WyxClassDetailBaseController,
                                              public platform::TextViewDelegate {
  public:
    static constexpr const char* kTitle = "评论";
    static constexpr const char* kPublish = "发布";
    static constexpr const char* kHint = "请输入您的评论";
    static constexpr const char* kEmpty = "评论内容不能为空";
    static constexpr const char* kTooLong = "不能超过140字";
    static constexpr const char* kBusy = "请稍后";
    static constexpr std::size_t kMaxUnits = 140;
    static constexpr double kKeyboardDelay = 0.5;
    static constexpr double kShortestMove = 0.15;

    // The reply flag, the index handed in, the comment as sent.
    using CreateSuccess =
        std::function<void(bool, long long, const std::shared_ptr<WyxRevClassComment>&)>;

    enum class LengthCheck { Empty, TooLong, Fits };
    static LengthCheck checkLength(const std::string& text);

    WyxClassDetailCreateCommentController();
    ~WyxClassDetailCreateCommentController() override;

    void initNav() override;
    void initView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    long long commentType() const { return commentType_; }
    void setCommentType(long long type) { commentType_ = type; }
    const std::optional<std::string>& parentId() const { return parentId_; }
    void setParentId(std::optional<std::string> parentId) { parentId_ = std::move(parentId); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    long long index() const { return index_; }
    void setIndex(long long index) { index_ = index; }
    void setCreateSuccess(CreateSuccess createSuccess) {
        createSuccess_ = std::move(createSuccess);
    }

    void didCreateButtonClicked();
    void createComment(const std::shared_ptr<WyxRevClassComment>& comment);
    void keyboardWillMoveFrom(double from, double to, double duration) override;
    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;

    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& createButton() const { return createButton_; }
    const OrvHTTPEngine::Request& createCommentReq() const { return createCommentReq_; }
    // How far the text view's bottom sits above the page's bottom (0, or minus the keyboard).
    double bottomOffset() const { return bottomOffset_; }

  protected:
    // Places the text view from `top` down to the page's bottom less the offset.
    void placeTextView(double top);
    double textTop() const { return textTop_; }

  private:
    void cancelSubmit();

    long long commentType_ = 0;
    std::optional<std::string> parentId_;
    std::string tag_;
    long long index_ = 0;
    CreateSuccess createSuccess_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Button> createButton_;
    OrvHTTPEngine::Request createCommentReq_;
    // A comment is on its way: another tap sends nothing until it is answered.
    bool submitting_ = false;
    double bottomOffset_ = 0;
    double textTop_ = 0;
};
