/*
 * Declares a one-table screen that is its own data source and delegate. It keeps the categories of
 * the last answer in row order, and its choices leave through the shared circle context instead of
 * a callback to the screen that opened it.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/TableViewDataSource.h"

class ZoneCategory;

namespace platform {
class TableView;
}

// The categories of the open circle, "全部分类" first. Choosing one sets it in the circle
// context ("全部分类" clears both its id and its name); the topic screen follows from there.
class ZoneTopicCategoryViewController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    // Serves both as the first row's label and as the text a selection is compared with to
    // recognise that row.
    static constexpr const char* kAllCategories = "全部分类";
    // Dequeuing and creating a cell must use the same identifier, or no cell would be reused.
    static constexpr const char* kReuseIdentifier = "topicCategoryCell";
    static constexpr double kRowHeight = 55;

    void viewDidLoad() override;
    void loadDataAgain() override;
    void getCategoriesList();

    const std::vector<std::shared_ptr<ZoneCategory>>& categories() const { return categories_; }
    const std::shared_ptr<platform::TableView>& categoryTable() const { return categoryTable_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    // Replaces the whole list; null elements in the answer are skipped.
    void categoriesArrived(const std::vector<std::shared_ptr<ZoneCategory>>& categories);

    // Empty until the first answer; after that row 0 is the catch-all entry and server category n
    // stands at row n + 1.
    std::vector<std::shared_ptr<ZoneCategory>> categories_;
    std::shared_ptr<platform::TableView> categoryTable_;
    std::shared_ptr<OrvHTTPRequest> getCategoriesRequest_;
};
