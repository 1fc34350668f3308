/*
 * Gives a table view its keyboard helper, which lives as long as the table.
 */
#include "platform/ui/KeyboardAvoidingTableView.h"

namespace platform {

KeyboardAvoidingTableView::KeyboardAvoidingTableView(const Rect& frame, TableViewStyle style)
    : TableView(frame, style), avoiding_(std::make_unique<KeyboardAvoiding>(*this)) {}

}  // namespace platform
