#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform {

class DocumentInteractionController;
class Label;

// The page a document preview shows: the document's name as its title and in its body, and a
// "完成" button that closes the preview.
class DocumentPreviewController : public ViewController {
  public:
    explicit DocumentPreviewController(std::shared_ptr<DocumentInteractionController> owner);

    void viewDidLoad() override;
    void doneButtonClicked();
    const std::shared_ptr<DocumentInteractionController>& owner() const { return owner_; }

  private:
    std::shared_ptr<DocumentInteractionController> owner_;
};

}  // namespace platform
