#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The article page's bottom bar: the comment entry (showing an unsent draft), the comment
// count that opens the comment list, and the collect button.
class WyxSubscribeDetailBottomView : public platform::View {
  public:
    static constexpr double kHeight = 50;
    static constexpr const char* kNoDraft = " 请输入评论内容";
    static constexpr const char* kDraftMark = "  [草稿]";
    // Drafts longer than this (in UTF-16 units) are cut and end in "...".
    static constexpr std::size_t kDraftUnits = 7;

    static std::shared_ptr<WyxSubscribeDetailBottomView> viewFromXIB();
    explicit WyxSubscribeDetailBottomView(const platform::Rect& frame);

    // The comment button's title for a draft; the cut never splits a surrogate pair.
    static std::string commentTitle(const std::string& text);
    // " <count>", a count below 1 (or none) as 0.
    static std::string countTitle(const nlohmann::json& count);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setCommentCount(const nlohmann::json& count);
    const nlohmann::json& commentCount() const { return commentCount_; }
    void setIsCollect(bool collect);
    bool isCollect() const { return isCollect_; }
    void setCollectBtnClicked(std::function<void()> clicked) { collect_ = std::move(clicked); }
    void setCommentBtnClicked(std::function<void()> clicked) { comment_ = std::move(clicked); }
    void setCommentCountBtnClicked(std::function<void()> clicked) { count_ = std::move(clicked); }
    void collectBtnClicked();
    void commentBtnClikced();
    void commentCountBtnClicked();
    void layoutSubviews() override;

    const std::shared_ptr<platform::Button>& commentBtn() const { return commentBtn_; }
    const std::shared_ptr<platform::Button>& commentCountBtn() const { return commentCountBtn_; }
    const std::shared_ptr<platform::Button>& collectBtn() const { return collectBtn_; }

  private:
    std::string text_;
    nlohmann::json commentCount_;
    bool isCollect_ = false;
    std::function<void()> collect_;
    std::function<void()> comment_;
    std::function<void()> count_;
    std::shared_ptr<platform::Button> commentBtn_;
    std::shared_ptr<platform::Button> commentCountBtn_;
    std::shared_ptr<platform::Button> collectBtn_;
};
