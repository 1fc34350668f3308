/*
 * Two concrete lists over a base that loads and shows the trainees; each chooses its records by
 * statusFilter() and dresses its rows in styleCell(). Only the list of those not signed in takes
 * marks, so only it acts as the cells' delegate and keeps room for a bar at the bottom.
 */
#pragma once

#include "app/enrolment/attendance/WyxClassSubstituteListController.h"

namespace platform {
class Button;
}

// The trainees not signed in, each marked on their behalf or on leave, sent in one batch.
class WyxClassSubstituteLeftController : public WyxClassSubstituteListController,
                                         public WyxAdminNotSignUserCellDelegate {
  public:
    static constexpr const char* kEmpty = "没有未签到人员";
    void viewDidLoad() override;
    void adminNotSignUserCell(WyxAdminNotSignUserCell& cell, unsigned status) override;
    void certainBtnClicked();
    void fitToBounds() override;

  protected:
    long long statusFilter() const override { return 0; }
    const char* emptyText() const override { return kEmpty; }
    // Must match the height of bar_, or the bar would cover the last row or leave a gap.
    double tableBottomInset() const override { return 50; }
    void styleCell(WyxAdminNotSignUserCell& cell) override;

  private:
    void sendBatch(const std::vector<std::shared_ptr<WyxAdminUserInfo>>& batch);

    // Made in viewDidLoad and moved by fitToBounds, which therefore needs the view loaded.
    std::shared_ptr<platform::View> bar_;
    std::shared_ptr<platform::Button> certainBtn_;
    KibHTTPEngine::Request batchSignReq_;
};

// The trainees signed in, with how: read only.
class WyxClassSubstituteRightController : public WyxClassSubstituteListController {
  public:
    static constexpr const char* kEmpty = "没有已签到人员";

  protected:
    long long statusFilter() const override { return 1; }
    const char* emptyText() const override { return kEmpty; }
    void styleCell(WyxAdminNotSignUserCell& cell) override { cell.convertToSignedStyle(); }
};
