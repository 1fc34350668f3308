#pragma once

#include <memory>
#include <string>

#include "app/training/lists/WyxClassListBaseCell.h"

class WyxRevClass;

// A row of the online class list: badge, organiser, name, and the dates with the whole days
// between them (no dates: no time line).
class WyxOnlineClassListCell : public WyxClassListBaseCell {
  public:
    static constexpr const char* kIdentifier = "WyxOnlineClassListCell";

    explicit WyxOnlineClassListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass);
    const std::shared_ptr<WyxRevClass>& onlineClass() const { return onlineClass_; }

  private:
    std::shared_ptr<WyxRevClass> onlineClass_;
};
