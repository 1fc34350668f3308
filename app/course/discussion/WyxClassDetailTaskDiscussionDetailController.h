/*
 * Declares the page for one comment and its replies. The opener sets the comment before the page
 * loads, and may add an index path and a callback to have its own row redrawn afterwards.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/course/discussion/WyxCommentListPage.h"
#include "platform/ui/IndexPath.h"

class WyxRevClass;

// A comment with its replies, 20 a page, and "评论" to reply. The comment is the list's own
// record: the replies loaded live in it, and its row is redrawn when this page is popped.
class WyxClassDetailTaskDiscussionDetailController : public WyxCommentListPage {
  public:
    static constexpr const char* kLoading = "获取回复中";
    static constexpr const char* kFailed = "获取回复失败";
    // A first guess at a row's height; the real one depends on how the text wraps.
    static constexpr double kEstimatedRowHeight = 150;
    using ShouldUpdateRow = std::function<void(platform::IndexPath)>;

    void initNav() override;
    void initView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<WyxRevClass>& onlineClass() const { return onlineClass_; }
    void setOnlineClass(std::shared_ptr<WyxRevClass> klass) { onlineClass_ = std::move(klass); }
    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    void setComment(std::shared_ptr<WyxRevClassComment> comment) { comment_ = std::move(comment); }
    const std::optional<platform::IndexPath>& indexPath() const { return indexPath_; }
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    // Runs when the page is popped, with the path from setIndexPath, and only if both were set.
    void setShouldUpdateRow(ShouldUpdateRow update) { shouldUpdateRow_ = std::move(update); }

    void requestSubComment();
    // The second step of a load, run once the replies are stored in the comment. An empty list
    // goes straight to finishLoading.
    void requestSubCommentsPraiseCondition(const Comments& replies);
    void rightBtnClicked();

    // Section 0 holds the comment itself, section 1 its replies.
    long numberOfSectionsInTableView(platform::TableView& table) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;

  private:
    // Stores a page of replies and their count in the comment, then starts the praise request.
    void didReceive(const KibHTTPEngine::Payload& payload);
    // Ends a load that went well: removes the overlay, redraws the rows and stops the spinner.
    void finishLoading();

    std::shared_ptr<WyxRevClass> onlineClass_;
    std::shared_ptr<WyxRevClassComment> comment_;
    // The comment's place in the opener's table, not in this page's own.
    std::optional<platform::IndexPath> indexPath_;
    ShouldUpdateRow shouldUpdateRow_;
};
