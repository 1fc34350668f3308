#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/course/discussion/WyxCommentListPage.h"

class WyxClassDetaillDiscussionContentCell;
class WyxRevClass;
class WyxRevTask;

// Every comment of an online class, newest first and 20 a page, each task comment labelled
// with its task's name (a tap opens that task's comments); "评论" writes a class comment.
class WyxClassDetailAllDiscussionController : public WyxCommentListPage {
  public:
    static constexpr const char* kEmpty = "暂时没有评论";
    static constexpr const char* kAskingPraise = "获取点赞情况中";
    static constexpr double kEstimatedRowHeight = 200;
    static constexpr double kFirstRequestDelay = 0.1;
    using TaskNames = std::map<std::string, std::string>;

    void initNav() override;
    void initData() override;
    void initView() override;
    void viewDidLoad() override;

    const std::shared_ptr<WyxRevClass>& onlineClass() const { return onlineClass_; }
    void setOnlineClass(std::shared_ptr<WyxRevClass> klass) { onlineClass_ = std::move(klass); }
    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    virtual void setTask(std::shared_ptr<WyxRevTask> task) { task_ = std::move(task); }
    const std::optional<TaskNames>& tasksKeyValueDic() const { return tasksKeyValueDic_; }
    void setTasksKeyValueDic(TaskNames names) { tasksKeyValueDic_ = std::move(names); }
    const Comments& comments() const { return comments_; }

    void requestClassComments();
    void requestCommentsPraiseCondition();
    void cookTaskKeyValueDic();
    virtual void rightBtnClicked();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    // The tag the requests and new comments carry: "" for the whole class.
    std::string taskTag() const;
    // The editor of a comment of `type` tagged `tag`, refreshing this list on success.
    void openEditor(long long type, const std::string& tag);
    // What a row does after showing its comment.
    virtual void configureCell(WyxClassDetaillDiscussionContentCell& cell);

  private:
    void didReceive(const KibHTTPEngine::Payload& payload);
    void openTask(const std::shared_ptr<WyxRevClassComment>& comment);

    std::shared_ptr<WyxRevClass> onlineClass_;
    std::shared_ptr<WyxRevTask> task_;
    std::optional<TaskNames> tasksKeyValueDic_;
    Comments comments_;
};
