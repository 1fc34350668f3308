/*
 * Declares the album page, which is at once the table's data source and delegate, the pull handler
 * and the receiver of thumbnail taps. Requests fill photos_, the table methods read it in pairs,
 * and a tap maps a pair position back to it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/album/KibPhotoCell.h"
#include "platform/ui/TableViewDataSource.h"

class KibAlbums;
class KibClass;
class KibPage;
class KibPhoto;
class PullingRefreshTableView;

// "相册": the pictures of a face-to-face class's topics, two thumbnails a row, 20 items a page
// from the server; a thumbnail opens the full-screen browser over every picture loaded so far.
// Giving the class loads the first page at once.
class KibPhotoViewController : public TemplateViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public PullingRefreshTableViewDelegate,
                               public KibPhotoCellDelegate {
  public:
    static constexpr const char* kClassName = "KibPhotoViewController";
    static constexpr const char* kEmptyText = "暂时没有相册";
    // Equals KibPhotoCell::kSide, so the square thumbnails fill the row's height; change both
    // together.
    static constexpr double kRowHeight = 160;
    // The side requested from the server for a thumbnail, larger than the 160 at which the cell
    // lays it out.
    static constexpr double kThumbnailSide = 200;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::string& topicRequestType() const { return topicRequestType_; }
    void setTopicRequestType(std::string board) { topicRequestType_ = std::move(board); }
    const std::shared_ptr<KibClass>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibClass> course);
    void loadDataAgain() override;

    // Never null: the page is created on the first call, which is why this getter isn't const.
    const std::shared_ptr<KibPage>& page();
    const std::vector<std::shared_ptr<KibPhoto>>& photos() const { return photos_; }
    const std::shared_ptr<PullingRefreshTableView>& photoTable() const { return photoTable_; }

    // The picture at r × 2 + i, over all loaded pictures.
    void photoCellClickedAtIndex(long long index, platform::IndexPath path) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    bool respondsTo(Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

  private:
    void requestPhotos();
    void photosArrived(const std::shared_ptr<KibAlbums>& albums);
    void requestFailed(const OrvRequestError& error);
    // Needs the table to exist, and only resets state; the caller still has to start the request.
    void fromTheFirstPage();

    std::shared_ptr<KibClass> course_;
    std::string topicRequestType_;
    std::shared_ptr<KibPage> page_;
    // Flat list of the image items of the loaded pages, in server order. Rows and browser indexes
    // are computed from positions in it.
    std::vector<std::shared_ptr<KibPhoto>> photos_;
    // Null until viewDidLoad.
    std::shared_ptr<PullingRefreshTableView> photoTable_;
    // Holds the latest request so that it can be cancelled when a newer one starts or the page
    // disappears.
    OrvHTTPEngine::Request getTopicListRequest_;
};
