/*
 * Treats two assets as the same when they share a pointer or have equal urls(), and searches a
 * list with that test.
 */
#include "app/composer/picker/ALAsset_ZelIPC.h"

#include <algorithm>

#include "platform/media/Asset.h"

bool ALAsset_ZelIPC::isEqual(const std::shared_ptr<platform::Asset>& asset,
                             const std::shared_ptr<platform::Asset>& other) {
    // Two nulls count as equal here; a single null is turned down next.
    if (asset == other) return true;
    if (!asset || !other) return false;
    return asset->urls() == other->urls();
}

bool ALAsset_ZelIPC::contains(const std::vector<std::shared_ptr<platform::Asset>>& assets,
                              const std::shared_ptr<platform::Asset>& asset) {
    return std::any_of(assets.begin(), assets.end(),
                       [&](const auto& a) { return isEqual(a, asset); });
}
