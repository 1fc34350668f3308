#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/course/discussion/WyxCommentPraising.h"
#include "platform/ui/Button.h"

class WyxRevClassComment;

// The grey praise button of the comment cells with reply stacks. It has no tap of its own: its
// owner keeps the comment and decides between praise and withdraw by the comment's state.
class WyxRevGrayBtn : public platform::Button {
  public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void()>;

    static std::shared_ptr<WyxRevGrayBtn> buttonWithType(platform::ButtonType type);

    // " 赞" and " 已赞" for a count below 1, else " 赞(n)" and " 已赞(n)".
    static std::string normalTitle(long long praiseNum);
    static std::string selectedTitle(long long praiseNum);

    explicit WyxRevGrayBtn(platform::ButtonType type = platform::ButtonType::Custom);

    void configureTitle(const WyxRevClassComment& comment);
    // The owner's completion runs after a success when given, else the button titles itself;
    // the owner's error callback runs after a failure when given, else the message shows.
    void praiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                       Callback completionBlock = nullptr, ErrorCallback errorBlock = nullptr);
    void depraiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                         Callback completionBlock = nullptr, ErrorCallback errorBlock = nullptr);

  private:
    void send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise,
              Callback completionBlock, ErrorCallback errorBlock);

    WyxCommentPraising praising_;
};
