/*
 * Sets a header apart from a task row by a smaller indent, larger type and no selection.
 */
#include "app/course/discussion/WyxClassDetailDiscussionHeaderCell.h"

WyxClassDetailDiscussionHeaderCell::WyxClassDetailDiscussionHeaderCell(
    platform::TableViewCellStyle style, std::string reuseIdentifier)
    : WyxClassDetailDiscussionCell(style, std::move(reuseIdentifier), 15, 16) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}
