#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"

class WyxRevClassComment;
class WyxRevCourseCreateCommentView;

// The editor of a comment on a course task, or of a reply to one of its comments: over a page
// dimmed to black at 60 %, a 500 by 300 panel in the centre. Over 140 UTF-16 units nothing is
// sent; a success stamps the record, tells the opener and closes. Leaving cancels a running send,
// so neither of its callbacks runs.
class WyxRevCourseCreateCommentController : public WyxTemplateViewController {
  public:
    static constexpr const char* kTooLong = "不能超过140字";
    static constexpr const char* kBusy = "请稍后";
    static constexpr const char* kSent = "发表成功";
    static constexpr std::size_t kMaxUnits = 140;
    static constexpr double kPanelWidth = 500;
    static constexpr double kPanelHeight = 300;
    static constexpr long long kCommentType = 1;

    // Whether it is a reply, the index handed in, the comment as sent.
    using CreateSuccess =
        std::function<void(bool, long long, const std::shared_ptr<WyxRevClassComment>&)>;

    ~WyxRevCourseCreateCommentController() override;

    void initView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::string& classId() const { return classId_; }
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::optional<std::string>& parentId() const { return parentId_; }
    void setParentId(std::optional<std::string> parentId) { parentId_ = std::move(parentId); }
    long long index() const { return index_; }
    void setIndex(long long index) { index_ = index; }
    void setCreateSuccess(CreateSuccess createSuccess) {
        createSuccess_ = std::move(createSuccess);
    }

    void sendComment();
    void createComment(const std::shared_ptr<WyxRevClassComment>& comment);

    const std::shared_ptr<WyxRevCourseCreateCommentView>& coreView() const { return coreView_; }
    const OrvHTTPEngine::Request& createCommentReq() const { return createCommentReq_; }

  private:
    std::string classId_;
    std::string tag_;
    std::optional<std::string> parentId_;
    long long index_ = 0;
    CreateSuccess createSuccess_;
    std::shared_ptr<WyxRevCourseCreateCommentView> coreView_;
    OrvHTTPEngine::Request createCommentReq_;
    // A comment is on its way: another tap sends nothing until it is answered.
    bool submitting_ = false;
};
