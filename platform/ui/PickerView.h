#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class PickerView;

// Where a picker wheel's components and rows come from. Both are required.
class PickerViewDataSource {
  public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual long pickerView_numberOfRowsInComponent(PickerView& picker, long component) = 0;
};

// A picker wheel's listener. The title, width and height answer nothing (std::nullopt) when
// the listener does not implement them; the wheel shows an empty row and uses its own sizes.
class PickerViewDelegate {
  public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> pickerView_titleForRow(PickerView& picker, long row,
                                                              long component) {
        return std::nullopt;
    }
    virtual std::optional<double> pickerView_widthForComponent(PickerView& picker, long component) {
        return std::nullopt;
    }
    virtual std::optional<double> pickerView_rowHeightForComponent(PickerView& picker,
                                                                   long component) {
        return std::nullopt;
    }
    virtual void pickerView_didSelectRow(PickerView& picker, long row, long component) {}
};

// A wheel of rows in one or more components. It asks its data source for the counts when it
// loads (on reloadAllComponents, or on first use after a data source is set) and keeps one
// selected row per component, row 0 at first; a reload keeps each selection, pulled back to
// the last row when the rows got fewer. Only a person turning the wheel tells the delegate.
class PickerView : public View {
  public:
    static constexpr Size kDefaultSize{320, 216};
    static constexpr double kDefaultRowHeight = 32;

    PickerView();
    explicit PickerView(const Rect& frame);

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(WeakRef<PickerViewDataSource> source);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }

    void reloadAllComponents();
    void reloadComponent(long component);
    long numberOfComponents();
    // 0 for a component that does not exist.
    long numberOfRowsInComponent(long component);
    // The delegate's width and height, else an equal share of the width and the wheel's row.
    Size rowSizeForComponent(long component);

    // -1 for a component that does not exist or has no rows.
    long selectedRowInComponent(long component);
    // A row or component out of range is ignored. The delegate is not told.
    void selectRow(long row, long component, bool animated);
    // A person turning the wheel to the row: selects it and tells the delegate. False (nothing
    // done) for a row or component out of range.
    bool selectRowByUser(long row, long component);
    // What the row shows: the delegate's title, else nothing.
    std::optional<std::string> titleForRow(long row, long component);

    // Shown for the first time: the wheel loads.
    void layoutSubviews() override { loadIfNeeded(); }
    Size intrinsicContentSize() const override { return kDefaultSize; }
    Size sizeThatFits(Size) const override { return kDefaultSize; }

  private:
    void loadIfNeeded();
    bool valid(long row, long component);

    WeakRef<PickerViewDataSource> dataSource_;
    WeakRef<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    bool loaded_ = false;
    std::vector<long> rows_;
    std::vector<long> selected_;
};

}  // namespace platform
