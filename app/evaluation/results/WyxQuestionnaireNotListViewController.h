#pragma once

#include <string>

#include "app/evaluation/results/EvaluationNotListViewController.h"

// "未参与问卷调查学员": those who have not answered one of the class's questionnaires, from the
// questionnaire list, reminded through the questionnaire service.
class WyxQuestionnaireNotListViewController : public EvaluationNotListViewController {
  public:
    static constexpr const char* kTitle = "未参与问卷调查学员";
    static constexpr const char* kEmpty = "暂无未参与问卷调查学员";

    void didCreate() override;
    void setProj_id(std::string projId) { proj_id_ = std::move(projId); }

  protected:
    const char* emptyText() const override { return kEmpty; }
    void requestList(long page, Completion completion, KibHTTPEngine::ErrorBlock error) override;
    void requestReminder(const std::string& ids, Completion completion,
                         KibHTTPEngine::ErrorBlock error) override;

  private:
    std::string proj_id_;
};
