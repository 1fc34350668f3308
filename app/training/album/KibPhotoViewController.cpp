/*
 * Loads the album of a class page by page, keeps its pictures in one flat list and shows that list
 * two to a row. setCourse, a pull on the table and loadDataAgain all end in requestPhotos, whose
 * answer goes to photosArrived or requestFailed. The page object is shared state: each answer
 * advances it, so the next request needs no page number. A tap turns row and column back into an
 * index in the flat list and opens the browser there.
 */
#include "app/training/album/KibPhotoViewController.h"

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "app/framework/base/KibPageFit.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/session/utility/Utility.h"
#include "app/training/KibClassPaging.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

namespace {

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// Builds the photo for both uses: the image URL is a thumbnail sized by kThumbnailSide, while the
// image path keeps the attachment's own URL for the full-screen browser. The resource id is stored
// as the image name, which photoCellClickedAtIndex later hands to the browser as its filter.
std::shared_ptr<KibPhoto> photoOf(const KibAttachment& attachment) {
    const double side = KibPhotoViewController::kThumbnailSide;
    const auto resourceId = textOf(attachment.resourceId());
    const auto resolution = Utility::resolutionWithWidth(side, side);
    auto photo = KibPhoto::initWithImageUrl(
        KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(resourceId, resolution).value_or(""));
    photo->setImagePath(platform::Json::text(attachment.attachmentUrl()));
    photo->setImageName(resourceId);
    photo->setFilter(Utility::filterWithResourceId(resourceId, side, side));
    return photo;
}

}  // namespace

void KibPhotoViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    // The table exists only from here on. fromTheFirstPage and both answer handlers use it without
    // a null check, so they need the view to be loaded.
    photoTable_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect(0, 0, 320, view()->bounds().height()), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    photoTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    photoTable_->setBackgroundColor(TemplateStatusViews::pageBackground());
    // The cell class must be registered under this identifier before the data source dequeues rows
    // with it.
    photoTable_->registerClass<KibPhotoCell>(KibPhotoCell::kIdentifier);
    photoTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    photoTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    KibPageFit::fills(*photoTable_);
    view()->addSubview(photoTable_);
}

void KibPhotoViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // The request is null until requestPhotos has run once, hence the check.
    if (getTopicListRequest_) getTopicListRequest_->cancel();
}

// Creates the page on first use, so callers never get null and all later calls share the same
// object.
const std::shared_ptr<KibPage>& KibPhotoViewController::page() {
    if (!page_) page_ = KibClassPaging::firstPage();
    return page_;
}

void KibPhotoViewController::setCourse(std::shared_ptr<KibClass> course) {
    // The course is stored first because requestPhotos reads the class id from it.
    course_ = std::move(course);
    requestPhotos();
}

// Resets the page number and clears the end mark together: an end reached in the old list says
// nothing about the list about to be loaded.
void KibPhotoViewController::fromTheFirstPage() {
    page()->setCurrent_page(KibClassPaging::kFirstPage);
    photoTable_->setReachedTheEnd(false);
}

void KibPhotoViewController::loadDataAgain() {
    fromTheFirstPage();
    // Marking the table as refreshing before the request makes photosArrived replace the old
    // pictures instead of appending the first page to them.
    photoTable_->setIsRefreshing(true);
    requestPhotos();
}

void KibPhotoViewController::requestPhotos() {
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    // The callbacks hold only a weak reference, so a pending request doesn't keep the controller
    // alive and an answer after its destruction is ignored.
    platform::WeakRef<KibPhotoViewController> weakSelf(this);
    // A new request replaces the running one: its late answer would append an older page.
    if (getTopicListRequest_) getTopicListRequest_->cancel();
    getTopicListRequest_ = KibHTTPEngine::sharedEngine()->getAlbumPhotosWithClassId(
        classId, page(),
        [weakSelf](const std::shared_ptr<KibAlbums>& albums) {
            if (auto self = weakSelf.lock()) self->photosArrived(albums);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

// Takes in one page of items. A null answer or one without items counts as zero items, which still
// updates the empty view and ends the loading state.
void KibPhotoViewController::photosArrived(const std::shared_ptr<KibAlbums>& albums) {
    // The flag has to be read before tableViewDidFinishedLoading is called below. Without a
    // refresh the new pictures are appended to those of earlier pages.
    if (photoTable_->isRefreshing()) photos_.clear();
    // The page size stays the album's own 20.
    KibClassPaging::advance(*page(), albums ? albums->page().get() : nullptr, false);
    std::size_t itemCount = 0;
    if (albums && albums->items()) {
        for (const auto& item : *albums->items()) {
            // Null items and items that aren't images are counted too, because the count is
            // compared with the server's page size, not with the pictures shown.
            ++itemCount;
            if (item && textOf(item->attachmentType()) == "image")
                photos_.push_back(photoOf(*item));
        }
    }
    // The choice depends on the whole list, so a later page without images doesn't bring up the
    // empty view over pictures already loaded.
    if (!photos_.empty()) {
        hideEmptyView();
    } else {
        showEmptyViewWithFrame(photoTable_->frame(), kEmptyText);
    }
    platform::StatusOverlay::dismiss();
    photoTable_->reloadData();
    photoTable_->tableViewDidFinishedLoading();
    // A short page means the end. With a page size of 20, 13 items end the list, while 20 items of
    // which 5 are images leave it open for another page.
    photoTable_->setReachedTheEnd(static_cast<long>(itemCount) < KibClassPaging::sizeOf(*page()));
    hideNetworkErrorView();
}

// Pictures already loaded stay in the list after a failure. Only a lost network brings up the
// error view; other failures just end the table's loading state.
void KibPhotoViewController::requestFailed(const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        showNetworkErrorWithFrame(photoTable_->frame());
        return;
    }
    hideNetworkErrorView();
    photoTable_->tableViewDidFinishedLoading();
}

void KibPhotoViewController::photoCellClickedAtIndex(long long index, platform::IndexPath path) {
    // One adapter is made for each picture in list order, so an index into photos_ is also the
    // browser's index.
    std::vector<std::shared_ptr<DruPhotoAdapter>> adapters;
    for (const auto& photo : photos_) {
        auto adapter = platform::make<DruPhotoAdapter>();
        adapter->initWithURL(photo->imagePath().value_or(""));
        adapter->setFilter(photo->imageName().value_or(""));
        adapters.push_back(std::move(adapter));
    }
    auto browser = std::make_shared<DruPhotoBrowserAdapter>();
    browser->initWithPhotos(std::move(adapters), platform::WeakRef<platform::ViewController>(this));
    // Two pictures a row: a tap on index 1 in row 3 opens picture 3 * 2 + 1 = 7.
    browser->showBrowserWithType(DruPhotoBrowserAdapter::kPushed, path.row * 2 + index, true);
}

long KibPhotoViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    // Rounds up so that an odd last picture gets its own row: 5 pictures give 3 rows, 4 give 2 and
    // none gives 0.
    return static_cast<long>((photos_.size() + 1) / 2);
}

std::shared_ptr<platform::TableViewCell> KibPhotoViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibPhotoCell>(
        table.dequeueReusableCellWithIdentifier(KibPhotoCell::kIdentifier, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    cell->setDelegate(platform::WeakRef<KibPhotoCellDelegate>(this));
    std::vector<std::shared_ptr<KibPhoto>> row;
    // Row r starts at picture 2r and stops at two pictures or the end of the list. With 5
    // pictures, row 2 starts at 4 and holds just that one.
    for (std::size_t i = static_cast<std::size_t>(path.row) * 2;
         i < photos_.size() && row.size() < 2; ++i)
        row.push_back(photos_[i]);
    cell->setPhotos(row, path);
    return cell;
}

std::optional<double> KibPhotoViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void KibPhotoViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The pulling table isn't told of scrolling by itself; as the table's delegate, this
    // controller has to forward both scroll events to it.
    photoTable_->tableViewDidScroll(scrollView);
}

void KibPhotoViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    photoTable_->tableViewDidEndDragging(scrollView);
}

// Names the optional table operations implemented below. An operation added to this class must be
// added here as well, or it is reported as unsupported.
bool KibPhotoViewController::respondsTo(Operation operation) const {
    return operation == Operation::DidStartRefreshing || operation == Operation::DidStartLoading ||
           operation == Operation::RefreshingFinishedDate;
}

// The page is reset before the request, since requestPhotos asks for whatever page the shared
// object holds.
void KibPhotoViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    fromTheFirstPage();
    requestPhotos();
}

void KibPhotoViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // No page change is needed here: photosArrived has already advanced the page after the
    // previous answer.
    requestPhotos();
}

std::optional<double> KibPhotoViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}
