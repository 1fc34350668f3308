#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class CollectionView;

// An item of a collection: a content view, the selected and highlighted states, and its reuse
// identifier. A tap on it selects its item.
class CollectionViewCell : public View {
  public:
    explicit CollectionViewCell(const Rect& frame = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual void prepareForReuse() {}

    CollectionView* collectionView() const;
    bool receiveTap() override;
    void layoutSubviews() override;

  private:
    friend class CollectionView;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform
