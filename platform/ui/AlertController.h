/*
 * Declares the alert controller and the actions that serve as its buttons. An action's place in
 * the list is its button index, which buttons() reports and pressButtonAtIndex() takes back. The
 * AlertPresentation overrides expose the same title, message and fields that the controller's own
 * accessors do.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace platform {

class AlertAction;
class TextField;

enum class AlertControllerStyle { ActionSheet = 0, Alert };

// One button of an alert controller: a title, a style and a handler.
class AlertAction : public Object {
  public:
    using Handler = std::function<void(AlertAction& action)>;

    // The handler may be empty; a press then only dismisses the alert.
    AlertAction(std::string title, AlertActionStyle style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
    static std::shared_ptr<AlertAction> actionWithTitle(std::string title, AlertActionStyle style,
                                                        Handler handler) {
        return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
    }

    const std::string& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    // Read afresh at each press, so a button can be switched on or off while the alert is up. A
    // list already obtained from buttons() keeps the old value.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const Handler& handler() const { return handler_; }

  private:
    std::string title_;
    AlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};

// The newer alert: a page presented over the current one (which stays on screen), with styled
// actions. A tap dismisses it and then runs the action's handler.
class AlertController : public ViewController, public AlertPresentation {
  public:
    AlertController(std::string title, std::string message, AlertControllerStyle style);
    static std::shared_ptr<AlertController> alertControllerWithTitle(std::string title,
                                                                     std::string message,
                                                                     AlertControllerStyle style);

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    AlertControllerStyle preferredStyle() const { return style_; }
    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    const std::shared_ptr<AlertAction>& preferredAction() const { return preferred_; }
    // Stores the pointer only: it does not add the action to the list or check that it is there,
    // so addAction() is still needed for it to become a button.
    void setPreferredAction(std::shared_ptr<AlertAction> action) { preferred_ = std::move(action); }
    // Alerts only.
    void addTextFieldWithConfigurationHandler(const std::function<void(TextField&)>& configure);
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return fields_; }

    // The title is kept by ViewController rather than in a field here, so a later setTitle() shows
    // through.
    std::string alertTitle() const override { return title(); }
    std::string alertMessage() const override { return message_; }
    // Follows the style given at construction, which has no setter.
    bool isSheet() const override { return style_ == AlertControllerStyle::ActionSheet; }
    std::vector<Button> buttons() const override;
    std::vector<std::shared_ptr<TextField>> alertTextFields() const override { return fields_; }
    bool pressButtonAtIndex(long index) override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    std::string message_;
    AlertControllerStyle style_;
    // In the order added, without nulls; the position is the button index.
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertAction> preferred_;
    // Filled only for the Alert style; each field is also a subview of the controller's view.
    std::vector<std::shared_ptr<TextField>> fields_;
};

}  // namespace platform
