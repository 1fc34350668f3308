#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class ZelImagePickerController;

namespace platform {
class AssetsGroup;
}

// The picker's first page: the library's albums that hold something, by type (saved photos
// first when the picker asks), each opening its grid page. The library hands the albums over on
// the main run loop, one at a time, and the list follows it whenever the library changes.
class ZelIPCAlbumsController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
  public:
    static constexpr double kRowHeight = 87;
    static constexpr double kPosterSide = 80;

    explicit ZelIPCAlbumsController(platform::WeakRef<ZelImagePickerController> picker);
    ~ZelIPCAlbumsController() override;

    void didCreate() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<std::shared_ptr<platform::AssetsGroup>>& assetsGroups() const {
        return groups_;
    }
    std::shared_ptr<ZelImagePickerController> imagePickerController() const {
        return picker_.lock();
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }
    void loadAssetsGroups();
    // Puts an album arriving from the library in its place.
    void insertAssetsGroup(const std::shared_ptr<platform::AssetsGroup>& group);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void cancel();

    platform::WeakRef<ZelImagePickerController> picker_;
    std::vector<std::shared_ptr<platform::AssetsGroup>> groups_;
    std::shared_ptr<platform::TableView> table_;
};
