#pragma once

// The owner of the join-by-code page hears how it ended, after the page has gone. Both
// operations are optional: a listener that does not care about one leaves it as it is.
class ZoneCertificationViewControllerDelegate {
  public:
    virtual ~ZoneCertificationViewControllerDelegate() = default;
    virtual void zoneCertificationViewControllerCancelled() {}
    virtual void zoneCertificationViewControllerVerifySuccessed() {}
};
