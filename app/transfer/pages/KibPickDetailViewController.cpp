/*
 * Fits the shared detail page to the pick-up side. The base class holds the request and the owning
 * state page in general types, and this class converts between those and the pick-up ones and
 * supplies the status row.
 */
#include "app/transfer/pages/KibPickDetailViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/pages/KibPickViewController.h"
#include "app/transfer/views/KibPickStatusCell.h"

KibPickDetailViewController::KibPickDetailViewController()
    : KibTransferDetailViewController(KibTransferSide::pick()) {}

std::shared_ptr<KibPick> KibPickDetailViewController::pick() const {
    return std::dynamic_pointer_cast<KibPick>(request());
}

void KibPickDetailViewController::setPickVC(const std::shared_ptr<KibPickViewController>& owner) {
    // The conversion to the base type needs the full class, hence the include of its header above.
    setOwner(std::static_pointer_cast<KibTransferStateViewController>(owner));
}

std::shared_ptr<platform::TableViewCell> KibPickDetailViewController::statusCell(
    platform::TableView& table) {
    auto cell = std::dynamic_pointer_cast<KibPickStatusCell>(
        table.dequeueReusableCellWithIdentifier(KibPickStatusCell::kIdentifier));
    // The cast is null both when the table has no cell to reuse and when the cell is of another
    // type; a new one is made in either case, so the table gets a cell back.
    if (!cell) cell = std::make_shared<KibPickStatusCell>();
    const auto model = pick();
    if (model) {
        cell->setStatus(model->pickStatus(), model->acceptDate(), model->pickContactName(),
                        model->pickContactPhone());
    }
    return cell;
}
