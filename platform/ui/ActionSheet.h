#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertPresentation.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class ActionSheet;

// The action sheet's listener; every method optional.
class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet_clickedButtonAtIndex(ActionSheet& sheet, long index) {}
    virtual void actionSheet_willDismissWithButtonIndex(ActionSheet& sheet, long index) {}
    virtual void actionSheet_didDismissWithButtonIndex(ActionSheet& sheet, long index) {}
};

// The older sheet of choices. Buttons are numbered as the platform numbers them: the
// destructive one first, then the others, the cancel one last. It shows in the application's
// alert window whatever view it is shown in (which is recorded).
class ActionSheet : public View, public AlertPresentation {
  public:
    ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    // Goes before the cancel button, which stays last.
    long addButtonWithTitle(std::string title);
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    long firstOtherButtonIndex() const;
    bool isVisible() const { return visible_; }
    // The view it was shown in.
    View* shownInView() const { return shownIn_; }

    void showInView(View* view);
    void dismissWithClickedButtonIndex(long index, bool animated);

    std::string alertTitle() const override { return title_; }
    std::string alertMessage() const override { return ""; }
    bool isSheet() const override { return true; }
    std::vector<Button> buttons() const override;
    bool pressButtonAtIndex(long index) override;

  private:
    void dismiss(long index);

    std::string title_;
    WeakRef<ActionSheetDelegate> delegate_;
    std::vector<std::string> titles_;
    long cancelIndex_ = -1;
    long destructiveIndex_ = -1;
    bool visible_ = false;
    View* shownIn_ = nullptr;
};

}  // namespace platform
