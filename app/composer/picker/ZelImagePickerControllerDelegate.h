#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"

class ZelImagePickerController;

namespace platform {
class Asset;
}

// The picker's listener; every operation is optional. An answer of none is a listener that does
// not take the question, and the picker uses its default.
class ZelImagePickerControllerDelegate {
  public:
    using Assets = std::vector<std::shared_ptr<platform::Asset>>;

    virtual ~ZelImagePickerControllerDelegate() = default;
    // In single selection mode, 1 makes a new tick replace the old one (default 0).
    virtual std::optional<long> selectionBehaviorInSingleSelectionModeForZelImagePickerController(
        ZelImagePickerController& picker) {
        return std::nullopt;
    }
    // Device kind 1 for a phone, 0 for a tablet.
    virtual std::optional<unsigned> zelImagePickerController_numberOfItemsPerRowForDevice(
        ZelImagePickerController& picker, int deviceType,
        platform::InterfaceOrientation orientation) {
        return std::nullopt;
    }
    // The "(%d/%d)" prompt (default true).
    virtual std::optional<bool> zelImagePickerController_shouldDisplaySelectionInformation(
        ZelImagePickerController& picker, int selectionMode) {
        return std::nullopt;
    }
    // The grid page's navigation toolbar (default true).
    virtual std::optional<bool> zelImagePickerController_shouldShowToolbarForManagingTheSelection(
        ZelImagePickerController& picker, int selectionMode) {
        return std::nullopt;
    }
    // Told after the finish callback.
    virtual void zelImagePickerController_didFinishPickingMediaWithInfo(
        ZelImagePickerController& picker, const Assets& assets) {}
    // Told after the fail callback: none when the user cancelled.
    virtual void zelImagePickerController_didFail(ZelImagePickerController& picker,
                                                  const std::optional<std::string>& error) {}
};
