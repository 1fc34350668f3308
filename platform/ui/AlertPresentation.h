#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class TextField;

enum class AlertActionStyle { Default = 0, Cancel, Destructive };

// What every kind of alert shows and how a person answers it, so that tests, the driver and
// the host read and press them alike: the delegate alert, the action sheet and the alert
// controller (as an alert or a sheet).
class AlertPresentation {
  public:
    struct Button {
        std::string title;
        AlertActionStyle style = AlertActionStyle::Default;
        bool enabled = true;
    };

    virtual ~AlertPresentation() = default;
    virtual std::string alertTitle() const = 0;
    virtual std::string alertMessage() const = 0;
    virtual bool isSheet() const = 0;
    // In index order.
    virtual std::vector<Button> buttons() const = 0;
    virtual std::vector<std::shared_ptr<TextField>> alertTextFields() const { return {}; }
    // What a tap on the button does. False when there is no such button or it is disabled.
    virtual bool pressButtonAtIndex(long index) = 0;

    // The first button with this title, or -1.
    long indexOfButton(const std::string& title) const;
};

}  // namespace platform
