#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Point.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WeakRef.h"

// A drop-down list of texts over a view: a dimming layer over the whole view, the list growing
// down from a point with the current choice checked, the picked row handed to a callback. The
// list stays open after a pick; a tap on the dimmed area around it closes it.
class WyxPopUpView : public platform::View,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
  public:
    using PickedBlock = std::function<void(unsigned long index, const std::string& item)>;
    // No row is marked.
    static constexpr unsigned long kNoSelection = 2147483647;
    static constexpr double kRowHeight = 44;
    static constexpr double kShowDuration = 0.5;
    static constexpr double kHideDuration = 0.3;

    WyxPopUpView(const std::shared_ptr<platform::View>& superView, platform::Point originPoint,
                 std::vector<std::string> items);
    static std::shared_ptr<WyxPopUpView> initFromSuperView(
        const std::shared_ptr<platform::View>& superView, platform::Point originPoint,
        std::vector<std::string> items);

    void setup();
    void show();
    void hide();
    void pickedWithBlock(PickedBlock block) { pickedBlock_ = std::move(block); }

    bool isShow() const { return isShow_; }
    unsigned long selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(unsigned long index);
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    std::shared_ptr<platform::View> superView() const { return superView_.lock(); }
    const std::vector<std::string>& items() const { return items_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const PickedBlock& pickedBlock() const { return pickedBlock_; }
    platform::Point originPoint() const { return originPoint_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    // A touch that reaches the popup itself (the dimmed area around the list) closes it.
    bool receiveTap() override;

  private:
    platform::Rect listFrame(double height) const;

    bool isShow_ = false;
    unsigned long selectedIndex_ = kNoSelection;
    std::shared_ptr<platform::View> bgView_;
    platform::WeakRef<platform::View> superView_;
    std::vector<std::string> items_;
    std::shared_ptr<platform::TableView> tableView_;
    PickedBlock pickedBlock_;
    platform::Point originPoint_;
};
