#pragma once

#include <string>

class SignupScanViewController;

// The listener of the scan page: every scanned text that the page does not handle itself.
class SignupScanViewControllerDelegate {
  public:
    virtual ~SignupScanViewControllerDelegate() = default;
    // The capture has stopped; the listener decides what follows (startSearch scans again).
    virtual void signupScanVC(SignupScanViewController& scanVC, const std::string& result) = 0;
};
