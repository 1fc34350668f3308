#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/framework/base/ZoneRootViewController.h"

class OrvRequestError;

namespace platform {
class ConstraintMaker;
class ScrollView;
}  // namespace platform

// The base of the newer pages: they build themselves in a fixed order (navigation bar, data,
// views), share the no-content notice and one answer to a failed request, and reload through
// reloadData when the network-error view's button is tapped. A page may observe notifications
// without unregistering: the base removes every registration of the page when it goes.
class WyxTemplateViewController : public ZoneRootViewController {
  public:
    using ConstraintBlock = std::function<void(platform::ConstraintMaker&)>;

    static constexpr const char* kNoContent = "没有内容";
    // The gateway client's code for a transport failure.
    static constexpr long long kNetworkErrorCode = -123456;

    ~WyxTemplateViewController() override;

    // Hooks a page fills in, called in this order as its view loads; empty here.
    virtual void initNav() {}
    virtual void initData() {}
    virtual void initView() {}
    virtual void reloadData() {}

    void viewDidLoad() override;

    void showEmptyView();
    void showEmptyViewWithTitle(const std::string& title);
    // The layout callback is taken and not applied: the page view's frame places the view.
    void showEmptyViewWithTitle_constraint(const std::string& title,
                                           const ConstraintBlock& constraint);
    void removeEmptyView();
    void showNetworkErrorView();
    // As above; the page view's bounds place the view.
    void showNetworkErrorViewWithconstraint(const ConstraintBlock& constraint);
    void removeNetworkErrorView();

    // A transport failure shows the network-error view; any other failure shows its message
    // and takes the network-error view away. Either way the list's pull-to-refresh ends.
    void handleRequestError(const OrvRequestError& error,
                            const std::shared_ptr<platform::ScrollView>& collectionView);

    void loadDataAgain() override { reloadData(); }
};
