#pragma once

class ZelIPCGridItem;

// The grid page, as its items see it; every operation optional.
class ZelIPCGridItemDelegate {
  public:
    virtual ~ZelIPCGridItemDelegate() = default;
    // Asked before a tick; a listener that does not answer allows it.
    virtual bool zelGridItemCanSelect(ZelIPCGridItem& item) { return true; }
    // After the tick changed, on a later turn of the main run loop.
    virtual void zelGridItem_didChangeSelectionState(ZelIPCGridItem& item, bool selected) {}
    virtual void zelGridItem_didChangeNumberOfSelections(ZelIPCGridItem& item, long long count) {}
};
