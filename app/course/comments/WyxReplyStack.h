#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/course/model/WyxRevClassComment.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/View.h"

// The reply stack of the comment cells with inline replies: a top hairline, a container that
// starts `containerTop` below it (at medium priority, so a folded stack of height 0 wins), and
// one reply view per reply chained top to bottom in it. Views taken off screen go to a reuse set
// and come back from it before new ones are made. The two cells' stacks differ only in the
// offset, the line's insets and their reply views.
template <class ReplyView>
class WyxReplyStack : public platform::View {
  public:
    using Comments = WyxRevClassComment::Comments;

    const std::optional<Comments>& subComments() const { return subComments_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::vector<std::shared_ptr<ReplyView>>& subCommentViews() const {
        return subCommentViews_;
    }
    const std::set<std::shared_ptr<ReplyView>>& reuseViews() const { return reuseViews_; }

    // None keeps the views on screen as they are (a folded stack is hidden anyway).
    void setSubComments(std::optional<Comments> subComments) {
        subComments_ = std::move(subComments);
        if (!subComments_) return;
        for (const auto& view : subCommentViews_) {
            view->removeFromSuperview();
            enqueueReusableView(view);
        }
        subCommentViews_.clear();
        for (const auto& reply : *subComments_) {
            auto view = dequeueReusableView();
            containerView_->addSubview(view);
            subCommentViews_.push_back(view);
            view->setSubcomment(reply);
        }
        chainViews();
    }

    std::shared_ptr<ReplyView> dequeueReusableView() {
        if (reuseViews_.empty()) return platform::make<ReplyView>(platform::Rect{});
        auto view = *reuseViews_.begin();
        reuseViews_.erase(reuseViews_.begin());
        return view;
    }
    void enqueueReusableView(const std::shared_ptr<ReplyView>& view) { reuseViews_.insert(view); }

  protected:
    WyxReplyStack(const platform::Rect& frame, double containerTop, platform::EdgeInsets lineInsets)
        : platform::View(frame) {
        setBackgroundColor(platform::Color::whiteColor());
        UIView_Extension::addBorderLine(*this, 1, platform::Color::lightGrayColor(), lineInsets);
        containerView_ = std::make_shared<platform::View>();
        addSubview(containerView_);
        containerView_->mas_makeConstraints([this, containerTop](platform::ConstraintMaker& make) {
            make.left().right().bottom().equalTo(this);
            make.top()
                .equalTo(mas_top())
                .offset(containerTop)
                .priority(platform::layout_priority::Medium);
        });
    }

  private:
    void chainViews() {
        const auto* container = containerView_.get();
        for (std::size_t i = 0; i < subCommentViews_.size(); ++i) {
            const platform::View* above = i == 0 ? nullptr : subCommentViews_[i - 1].get();
            const bool last = i + 1 == subCommentViews_.size();
            subCommentViews_[i]->mas_remakeConstraints([&](platform::ConstraintMaker& make) {
                make.left().right().equalTo(container);
                make.top().equalTo(above ? above->mas_bottom() : container->mas_top());
                if (last) make.bottom().equalTo(container->mas_bottom());
            });
        }
    }

    std::optional<Comments> subComments_;
    std::shared_ptr<platform::View> containerView_;
    std::vector<std::shared_ptr<ReplyView>> subCommentViews_;
    std::set<std::shared_ptr<ReplyView>> reuseViews_;
};
