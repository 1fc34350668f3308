#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/online/WyxClassDetailBaseController.h"
#include "platform/ui/TableViewDataSource.h"

class WyxRevClassDetail;

namespace platform {
class TableView;
}

// "讨论" of an online class: its tasks under their stage headers, reloaded on every appearance.
// A task opens its comments; "全部评论" opens every comment of the class, labelled by task.
class WyxClassDetailDiscussionController : public WyxClassDetailBaseController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxClassDetailDiscussionController";
    static constexpr const char* kAllComments = "全部评论";

    WyxClassDetailDiscussionController();
    ~WyxClassDetailDiscussionController() override;

    void initNav() override;
    void initView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) override;

    void requestClassDetail();
    void rightBtnClicked();
    // Each type-2 task's id to its name; a later task of the same id wins.
    static std::map<std::string, std::string> taskNames(const WyxRevClassDetail& detail);
    // 50 for a stage header, 60 for a task, 0 for anything else.
    static double rowHeight(long long taskType);

    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::size_t taskCount() const;

    std::shared_ptr<WyxRevClassDetail> classDetail_;
    std::shared_ptr<platform::TableView> tableView_;
    OrvHTTPEngine::Request detailRequest_;
};
