#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"

namespace platform {
class SegmentedControl;
}

class WyxAdminSignInfo;
class WyxClassSubstituteLeftController;
class WyxClassSubstituteRightController;

// One day's period of a class in two lists under a segmented control: not signed in (with the
// marks and the batch) and signed in. The title is the date followed by the period, so the date
// is given first.
class WyxClassSubstituteContainerController : public TemplateViewController {
  public:
    void viewDidLoad() override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    void setSignInfo(std::shared_ptr<WyxAdminSignInfo> info) { signInfo_ = std::move(info); }
    void setDateKey(std::string key) { dateKey_ = std::move(key); }
    void setDayTimeKey(std::string key);
    const std::string& classId() const { return classId_; }
    const std::shared_ptr<WyxAdminSignInfo>& signInfo() const { return signInfo_; }

    void segmentChanged();
    std::shared_ptr<WyxClassSubstituteLeftController> leftVC();
    std::shared_ptr<WyxClassSubstituteRightController> rightVC();

  private:
    template <class Child>
    std::shared_ptr<Child> child(std::shared_ptr<Child>& slot);

    std::string classId_;
    std::shared_ptr<WyxAdminSignInfo> signInfo_;
    std::string dateKey_;
    std::string dayTimeKey_;
    std::shared_ptr<platform::SegmentedControl> segControl_;
    std::shared_ptr<WyxClassSubstituteLeftController> leftVC_;
    std::shared_ptr<WyxClassSubstituteRightController> rightVC_;
};
