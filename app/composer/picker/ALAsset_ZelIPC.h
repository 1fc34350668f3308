#pragma once

#include <memory>
#include <vector>

namespace platform {
class Asset;
}

// Library assets compared as the picker compares them: the same object, or the same addresses.
class ALAsset_ZelIPC {
  public:
    static bool isEqual(const std::shared_ptr<platform::Asset>& asset,
                        const std::shared_ptr<platform::Asset>& other);
    static bool contains(const std::vector<std::shared_ptr<platform::Asset>>& assets,
                         const std::shared_ptr<platform::Asset>& asset);
};
