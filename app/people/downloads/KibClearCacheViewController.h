#pragma once

#include <memory>
#include <vector>

#include "app/community/posting/docs/ZoneDocListCell.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class CreatedAttachment;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// "我的下载": the documents downloaded for the signed-in user (the document folder of their file
// store), read once as the page is made. A row opens the document's preview; its select button
// chooses it, "全选" chooses them all, "取消" none, and "删除" deletes the chosen ones from the
// device at once. After a deletion every row reports the place it stands in now.
class KibClearCacheViewController : public TemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public ZoneDocListCellDelegate {
  public:
    static constexpr const char* kClassName = "KibClearCacheViewController";
    static constexpr const char* kTitle = "我的下载";
    static constexpr const char* kSelectAll = "全选";
    static constexpr const char* kDelete = "删除";
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kEmpty = "没有内容";
    static constexpr double kCannotOpenDuration = 1.5;

    using Documents = std::vector<std::shared_ptr<CreatedAttachment>>;

    void viewDidLoad() override;
    void initNavgationBar();
    void initData();
    void initView();
    void judgeEmpty();

    void selectAll();
    void deleteButtonClicked();
    void cancelButtonClicked();
    void openDocumentAt(platform::IndexPath path);

    const Documents& docListArray() const { return docListArray_; }
    const Documents& selectedDocArray() const { return selectedDocArray_; }
    const std::vector<platform::IndexPath>& selectedArray() const { return selectedArray_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& toolView() const { return toolView_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void zoneDocListCellBtnClickedAtIndexPath(platform::IndexPath path) override;
    void ZoneDocListCellIconClickedAtIndexPath(platform::IndexPath path) override {
        openDocumentAt(path);
    }

  private:
    void reloadButtonLabel();
    void reloadCancelButtonLabel();
    void clearSelection();

    Documents docListArray_;
    Documents selectedDocArray_;
    std::vector<platform::IndexPath> selectedArray_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> toolView_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::Button> cancelButton_;
};
