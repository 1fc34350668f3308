#pragma once

#include "app/course/discussion/WyxClassDetailDiscussionCell.h"

// A stage header of the task list: bolder, not highlighted when touched.
class WyxClassDetailDiscussionHeaderCell : public WyxClassDetailDiscussionCell {
  public:
    static constexpr const char* kIdentifier = "WyxClassDetailDiscussionHeaderCell";
    static constexpr double kHeight = 50;

    explicit WyxClassDetailDiscussionHeaderCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);
};
