#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The rounded panel of the course comment editor, from its layout: the text view, the counter
// "n/140" in UTF-16 units (typing is not limited), send (enabled only with text) and cancel.
// It follows the changes of its own text view only, so typing elsewhere leaves the counter.
class WyxRevCourseCreateCommentView : public platform::View, public platform::TextViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxRevCourseCreateCommentView";
    static constexpr const char* kCountFormat = "%@/140";
    static constexpr const char* kSend = "发送";
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kHint = "写下你的评论";
    using Callback = std::function<void()>;

    static std::shared_ptr<WyxRevCourseCreateCommentView> viewFromXIB();

    ~WyxRevCourseCreateCommentView() override;

    void awakeFromNib() override;
    void textViewTextDidChange();
    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;
    void cancelBtnClicked(platform::Button& sender);
    void sendBtnClicked(platform::Button& sender);

    void setCancel(Callback cancel) { cancel_ = std::move(cancel); }
    void setSend(Callback send) { send_ = std::move(send); }

    std::shared_ptr<platform::TextView> textView() const { return textView_.lock(); }
    std::shared_ptr<platform::Button> sendBtn() const { return sendBtn_.lock(); }
    std::shared_ptr<platform::Label> numLabel() const { return numLabel_.lock(); }

  private:
    friend struct WyxRevCourseCreateCommentViewLayout;

    std::weak_ptr<platform::TextView> textView_;
    std::weak_ptr<platform::Button> sendBtn_;
    std::weak_ptr<platform::Label> numLabel_;
    Callback cancel_;
    Callback send_;
};
