#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"

class WyxRoundButton;

// The switch of the course page table, from its layout: "章节" and "评论（n）". A tap on the
// button not chosen tells the owner the index (0 chapters, 1 comments); the header changes its
// own choice only when told.
class WyxRevCourseFuncHeaderView : public platform::View {
  public:
    static constexpr const char* kClassName = "WyxRevCourseFuncHeaderView";
    static constexpr const char* kChapters = "章节";
    static constexpr const char* kComments = "评论";
    static constexpr const char* kCommentsFormat = "评论（%@）";
    static constexpr double kHeight = 44;
    using ChangeCondition = std::function<void(long)>;

    static std::shared_ptr<WyxRevCourseFuncHeaderView> viewFromXIB();

    long selectIndex() const { return selectIndex_; }
    void setSelectIndex(long index);
    const std::optional<long long>& commentNum() const { return commentNum_; }
    void setCommentNum(std::optional<long long> number);
    void setChangeCondition(ChangeCondition change) { changeCondition_ = std::move(change); }

    void chapterBtnClicked();
    void commentBtnClicked();

    std::shared_ptr<WyxRoundButton> chapterBtn() const { return chapterBtn_.lock(); }
    std::shared_ptr<WyxRoundButton> commentBtn() const { return commentBtn_.lock(); }

  private:
    friend struct WyxRevCourseFuncHeaderViewLayout;
    void choose(long index);

    std::weak_ptr<WyxRoundButton> chapterBtn_;
    std::weak_ptr<WyxRoundButton> commentBtn_;
    long selectIndex_ = 0;
    std::optional<long long> commentNum_;
    ChangeCondition changeCondition_;
};
