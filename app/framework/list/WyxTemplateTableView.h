#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

// The plain list of the newer pages: the newer background, no separator lines, nothing under
// the last row, margins that ignore the readable width. `delegate` is both its data source and
// its listener.
class WyxTemplateTableView : public platform::TableView {
  public:
    template <class Listener>
    WyxTemplateTableView(const platform::Rect& frame, platform::TableViewStyle style,
                         Listener* delegate)
        : TableView(frame, style) {
        setDataSource(platform::WeakRef<platform::TableViewDataSource>(delegate));
        setDelegate(platform::WeakRef<platform::TableViewDelegate>(delegate));
        applyLook();
    }

  private:
    void applyLook();
};
