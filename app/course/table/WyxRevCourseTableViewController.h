/*
 * Acts as data source and delegate of the table it creates, and holds the state behind its rows.
 * The owner supplies the task, the class detail, the chapters and a block for the chosen chapter;
 * initView makes the table, the switch header and the height calculator. Data set before that is
 * stored and drawn later. The request methods fill comments_ and page_ and redraw when answers
 * come, and the private helpers serve both the table's callbacks and the network's.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/discussion/WyxCommentPraising.h"
#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

class KibCourseDetail;
class KibPage;
class WyxCommentLoadMoreCell;
class WyxRevClassComment;
class WyxRevClassDetail;
class WyxRevCourseCreateCommentController;
class WyxRevCourseFuncHeaderView;
class WyxRevTask;

namespace platform {
class TableView;
class TemplateCellHeightCalculator;
}  // namespace platform

// One table for the course of an online class task: its introduction, then either its
// chapters or the task's comments (a write-a-comment row, the comments with inline replies, a
// load-more row), switched by the header above the table. The first choice of comments asks
// for their first page, whose answer switches the table to them; the header follows the mode.
// The chosen chapter goes to the owner.
class WyxRevCourseTableViewController : public WyxTemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxRevCourseTableViewController";
    static constexpr const char* kIntroTitle = "本课简介";
    static constexpr const char* kChaptersTitle = "课程章节";
    static constexpr const char* kLoadingComments = "获取评论中";
    static constexpr const char* kLoadingPraise = "获取点赞情况中";
    static constexpr const char* kLoadingReplies = "获取回复中";
    static constexpr const char* kRepliesFailed = "获取回复失败";
    static constexpr long long kPageSize = 20;
    // Replies have no load-more row, so this one large page has to take in those of a comment
    // together.
    static constexpr long long kRepliesPageSize = 10000;
    static constexpr double kPresentDelay = 0.1;
    // The two modes equal the switch header's button indices and are passed to it unchanged, so
    // renumbering one side means changing the other.
    static constexpr unsigned kChapterMode = 0;
    static constexpr unsigned kCommentMode = 1;

    using Comments = std::vector<std::shared_ptr<WyxRevClassComment>>;
    using CourseSelectBlock =
        std::function<void(std::uint64_t, const std::shared_ptr<KibCourseDetail>&)>;

    WyxRevCourseTableViewController();
    ~WyxRevCourseTableViewController() override;

    void initView() override;

    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    void setTask(std::shared_ptr<WyxRevTask> task) { task_ = std::move(task); }
    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    void setClassDetail(std::shared_ptr<WyxRevClassDetail> detail);
    // Set this before setDetailCourses, which reports its choice of the first chapter through the
    // block at once.
    void setCourseSelectBlock(CourseSelectBlock block) { courseSelectBlock_ = std::move(block); }
    const std::vector<std::shared_ptr<KibCourseDetail>>& detailCourses() const {
        return detailCourses_;
    }
    void setDetailCourses(std::vector<std::shared_ptr<KibCourseDetail>> courses);
    std::uint64_t selectIndex() const { return selectIndex_; }
    void setSelectIndex(std::uint64_t index);
    unsigned selectCondition() const { return selectCondition_; }
    // The second section's mode; the switch header follows it.
    void setSelectCondition(unsigned condition);
    // The header's choice: chapters at once; comments once their first page has come.
    void changeCondition(long index);

    // Fetches the page that page_ names. It does not look for a request already running;
    // changeCondition and the load-more row make their own checks before calling.
    void requestCourseComments();
    void praiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                       platform::IndexPath path);
    void depraiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                         platform::IndexPath path);
    // Unfolds at once when the comment already has its replies, otherwise after loading them. A
    // null comment is ignored.
    void requestClassSubCommentsWithParentComment(
        const std::shared_ptr<WyxRevClassComment>& comment, platform::IndexPath path);
    // The second step after a page of comments. takeComments does not redraw the table itself and
    // relies on this call to do it, whether the marks come or fail.
    void requestCommentsPraiseCondition();
    void requestSubCommentsPraiseCondition(const Comments& replies, platform::IndexPath path);
    void presentToCreateCommentVC(
        const std::shared_ptr<WyxRevCourseCreateCommentController>& editor);

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<WyxRevCourseFuncHeaderView>& funcHeaderView() const {
        return funcHeaderView_;
    }
    const Comments& comments() const { return comments_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<KibPage>& subCommentsPage() const { return subCommentsPage_; }
    bool hasFirstReqComments() const { return hasFirstReqComments_; }
    long long totalCommentNum() const { return totalCommentNum_; }
    const std::shared_ptr<WyxCommentLoadMoreCell>& loadMoreCell() const { return loadMoreCell_; }
    // Call this only after initView, which creates the calculator; before that there is no object
    // to refer to.
    const platform::TemplateCellHeightCalculator& heightCalculator() const { return *heights_; }

    // Fixed at 2: a change of mode alters the rows of section 1, not the number of sections.
    long numberOfSectionsInTableView(platform::TableView& table) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    // Turns a row of section 1 into its comment, row 1 being index 0. The result is null for the
    // rows above and below the comments and for section 0.
    std::shared_ptr<WyxRevClassComment> commentAt(platform::IndexPath path) const;
    std::shared_ptr<platform::TableViewCell> commentCell(platform::TableView& table,
                                                         platform::IndexPath path);
    void takeComments(const nlohmann::json* payload);
    void freeLoadMore();
    unsigned loadMoreStatus() const;
    void praise(const std::shared_ptr<WyxRevClassComment>& comment, bool praise);
    void openEditor(const std::shared_ptr<WyxRevClassComment>& parent);
    void foldReplies(platform::IndexPath path);
    // Measures, reloads and scrolls to a single comment row. atTop chooses whether the row ends at
    // the top or the bottom of the table. In chapter mode, or for a path that is no comment row,
    // it does nothing.
    void showRow(platform::IndexPath path, bool fade, bool atTop);
    std::string classId() const;
    std::string taskId() const;
    void keep(OrvHTTPEngine::Request request);

    std::shared_ptr<WyxRevTask> task_;
    std::shared_ptr<WyxRevClassDetail> classDetail_;
    std::vector<std::shared_ptr<KibCourseDetail>> detailCourses_;
    CourseSelectBlock courseSelectBlock_;
    std::shared_ptr<platform::TableView> tableView_;
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
    // Both the row of the chosen chapter and its index in detailCourses_. With an empty list its 0
    // names no chapter.
    std::uint64_t selectIndex_ = 0;
    unsigned selectCondition_ = kChapterMode;
    std::shared_ptr<WyxRevCourseFuncHeaderView> funcHeaderView_;
    // Kept in display order: index i is drawn at row i + 1.
    Comments comments_;
    // current_page is the page to ask for next, not the last one received; once it reaches
    // total_page the list is complete.
    std::shared_ptr<KibPage> page_;
    std::shared_ptr<KibPage> subCommentsPage_;
    // Up once a first page has been taken in. While it is down, the next answer replaces
    // comments_, and choosing the comments sends a request instead of switching at once.
    bool hasFirstReqComments_ = false;
    long long totalCommentNum_ = 0;
    // The load-more cell last handed to the table. It is null until that row is first built, so
    // its users test it.
    std::shared_ptr<WyxCommentLoadMoreCell> loadMoreCell_;
    // The latest request for comments, held in requests_ as well. changeCondition reads it so that
    // repeated taps on the switch do not ask for the first page twice.
    OrvHTTPEngine::Request commentsReq_;
    // Held so that the destructor can cancel what is still running.
    std::vector<OrvHTTPEngine::Request> requests_;
    WyxCommentPraising praising_;
};
