#pragma once

#include <functional>
#include <memory>

#include "platform/ui/BarButtonItem.h"

namespace platform {
class Asset;
}

// A custom button of the grid page's toolbar, with the rule that ticks or unticks every photo
// when it is pressed.
class ZelIPCToolbarItem {
  public:
    using AssetIsSelectedBlock =
        std::function<bool(long long index, const std::shared_ptr<platform::Asset>& asset)>;

    explicit ZelIPCToolbarItem(std::shared_ptr<platform::BarButtonItem> barButtonItem,
                               AssetIsSelectedBlock block = nullptr)
        : barButtonItem_(std::move(barButtonItem)), block_(std::move(block)) {}

    const std::shared_ptr<platform::BarButtonItem>& barButtonItem() const { return barButtonItem_; }
    const AssetIsSelectedBlock& assetIsSelectedBlock() const { return block_; }

  private:
    std::shared_ptr<platform::BarButtonItem> barButtonItem_;
    AssetIsSelectedBlock block_;
};
