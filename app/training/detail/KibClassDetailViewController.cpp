/*
 * Loads the training detail of one class and shows it as a table of titles and values. Setting the
 * course id or reloading calls getTrainDetail, whose answer is turned by rowsOf into a flat list
 * of rows. The table methods read only that list, both for the cell texts and for the row heights,
 * so the list and the table have to change together.
 */
#include "app/training/detail/KibClassDetailViewController.h"

#include <cmath>
#include <sstream>

#include "app/framework/base/KibPageFit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/detail/KibClassDetailCell.h"
#include "app/training/model/KibTrainDetail.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace {

// Formats an amount with exactly two decimals and the currency word: 1200 becomes "1200.00元" and
// 99.5 becomes "99.50元".
std::string money(double value) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << value << "元";
    return out.str();
}

}  // namespace

std::vector<KibClassDetailViewController::Row> KibClassDetailViewController::rowsOf(
    const KibTrainDetail& detail) {
    // Values that yield no text become an empty string, which marks the row for removal below.
    const auto text = [](const nlohmann::json& value) {
        return platform::Json::text(value).value_or("");
    };
    // The order of this list is the order on the page. A count or fee of zero is turned into an
    // empty string, so it is treated as not given rather than shown as "0" or "0.00元".
    std::vector<Row> rows = {
        {"培训名称", text(detail.trainingName())},
        {"主办单位", text(detail.trainOrganizers())},
        {"报名开始", text(detail.signupBeginDate())},
        {"报名截止", text(detail.signupEndDate())},
        {"培训人数", detail.trainPeopleNumber() ? std::to_string(detail.trainPeopleNumber()) : ""},
        {"培训总费用", detail.trainTotalFee() ? money(detail.trainTotalFee()) : ""},
        {"培训费", detail.trainFee() ? money(detail.trainFee()) : ""},
        {"餐费", detail.trainMealsFee() ? money(detail.trainMealsFee()) : ""},
        {"培训对象", text(detail.trainObject())},
        {"培训目的", text(detail.trainPurpose())},
        {"培训内容", text(detail.trainContent())},
        {"培训要求", text(detail.trainClaim())},
        {"培训说明", text(detail.trainExplain())},
        {"负责人", text(detail.trainRespomsibleUserName())},
        {"联系人", text(detail.contactName())},
        {"联系电话", text(detail.contact())},
    };
    // Removing the empty rows at the end keeps the list above free of conditions, and the
    // remaining rows keep their order.
    std::erase_if(rows, [](const Row& row) { return row.second.empty(); });
    return rows;
}

void KibClassDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    KibPageFit::standBelowBars(*view());
    // The table is created here, and the success handler reloads it without a null check, so the
    // view must be loaded by the time an answer arrives.
    detailTable_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Plain);
    KibPageFit::fills(*detailTable_);
    detailTable_->setTableFooterView(std::make_shared<platform::View>());
    detailTable_->registerClass<KibClassDetailCell>(KibClassDetailCell::kIdentifier);
    detailTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    detailTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(detailTable_);
}

void KibClassDetailViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Stops a pending load when the page goes away; the request is null if no course id has been
    // set yet.
    if (getTrainDetailRequest_) getTrainDetailRequest_->cancel();
}

void KibClassDetailViewController::setCourseId(std::string courseId) {
    // The id is stored before the call because getTrainDetail reads it from the field, as does a
    // later reload.
    courseId_ = std::move(courseId);
    getTrainDetail();
}

void KibClassDetailViewController::loadDataAgain() {
    getTrainDetail();
}

void KibClassDetailViewController::getTrainDetail() {
    // The weak reference lets the controller be destroyed while the request runs; both handlers
    // then return without touching it.
    platform::WeakRef<KibClassDetailViewController> weakSelf(this);
    getTrainDetailRequest_ = KibHTTPEngine::sharedEngine()->getTrainDetailWithClassId(
        courseId_,
        [weakSelf](const std::shared_ptr<KibTrainDetail>& detail) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->trainDetail_ = detail;
            // A null detail empties the table instead of leaving the rows of an earlier answer.
            // The reload follows directly, since the row count and the heights come from this
            // list.
            self->trainDetailArray_ = detail ? rowsOf(*detail) : std::vector<Row>();
            self->detailTable_->reloadData();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Failures other than a lost network hide the error view and leave the rows already
            // shown as they are.
            if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
                self->showNetworkErrorWithFrame(self->view()->bounds());
            } else {
                self->hideNetworkErrorView();
            }
        });
}

long KibClassDetailViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(trainDetailArray_.size());
}

std::shared_ptr<platform::TableViewCell>
KibClassDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibClassDetailCell>(
        table.dequeueReusableCellWithIdentifier(KibClassDetailCell::kIdentifier, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    // The bounds-checked at() throws if the table asks for a row beyond the list, which can't
    // happen while each change of the list is followed by a reload.
    const auto& row = trainDetailArray_.at(static_cast<std::size_t>(path.row));
    cell->setTitle(row.first, row.second);
    return cell;
}

std::optional<double> KibClassDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // Measures the same value string that the cell will show, so a long text gets a row tall
    // enough for all its lines.
    return KibClassDetailCell::heightFor(
        trainDetailArray_.at(static_cast<std::size_t>(path.row)).second);
}
