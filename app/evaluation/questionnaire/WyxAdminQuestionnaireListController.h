/*
 * Declares the administrator's questionnaire page, which is its own table's data source and
 * delegate. Giving it a class starts the loading; the same request serves the retry after an
 * error. The records are shared by the rows and by pending status changes, so an update made
 * through one is seen by the other.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/framework/controls/KibSendingMarks.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibQuestionnaire;
class WyxTemplateTableView;

namespace platform {
class Button;
}

// "调查问卷" for a class's administrators: every questionnaire with its participation rate and a
// publish button (flipped here on success, the list not asked again); a published one opens
// those who have not answered it.
class WyxAdminQuestionnaireListController : public WyxTemplateViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxAdminQuestionnaireListController";
    static constexpr const char* kEmpty = "暂无问卷";
    static constexpr const char* kWrongShape = "数据格式错误";
    static constexpr const char* kFailed = "失败";
    static constexpr double kRowHeight = 75;

    void initView() override;
    void viewWillDisappear(bool animated) override;

    // Keeps the class and asks for its questionnaires.
    void setClassId(std::string classId);
    // In row order; a row number is an index into this vector.
    const std::vector<std::shared_ptr<KibQuestionnaire>>& questionnaires() const {
        return questionnaires_;
    }
    void requestQuestionnaires();
    // Called from a cell's block with the cell's row and its button, whose selected state decides
    // the direction of the change.
    void updateQuestionnaire(unsigned long index, platform::Button& button);
    void loadDataAgain() override { requestQuestionnaires(); }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void listArrived(const KibHTTPEngine::Payload& answer);

    std::string classId_;
    // Weak: the page can cancel a running list request but does not keep it alive.
    std::weak_ptr<OrvHTTPRequest> request_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
    std::vector<std::shared_ptr<KibQuestionnaire>> questionnaires_;
    // Status changes under way, keyed by the text of proj_id. An entry is begun before sending and
    // ended by either callback.
    KibSendingMarks publishing_;
};
