#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Label.h"

// A label whose text keeps clear of its edges by its insets.
class WyxInsetsLabel : public platform::Label {
  public:
    using Label::Label;

    // Every inset the same.
    void setEdgeInset(double inset) { setTextInsets({inset, inset, inset, inset}); }
    const platform::EdgeInsets& textInsets() const { return textInsets_; }
    void setTextInsets(const platform::EdgeInsets& insets);

    void drawTextInRect(const platform::Rect& rect) override;
    platform::Size intrinsicContentSize() const override;

  private:
    platform::EdgeInsets textInsets_;
};
