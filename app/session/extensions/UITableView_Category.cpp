/*
 * Registers a factory that loads the layout on each run; the class name is captured by value
 * because the factory can outlive this call.
 */
#include "app/session/extensions/UITableView_Category.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

void UITableView_Category::registerNib(platform::TableView& table, const std::string& className) {
    table.registerFactory(
        className, [className](const std::string&) -> std::shared_ptr<platform::TableViewCell> {
            const auto objects = platform::Nib::loadNibNamed(className, nullptr);
            if (objects.empty()) return nullptr;
            return std::dynamic_pointer_cast<platform::TableViewCell>(objects.front());
        });
}
