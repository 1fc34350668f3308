#pragma once

// What the transfer pages tell the pages that opened them. A listener that does not answer an
// operation is skipped.
class KibCreatePickViewControllerDelegate {
  public:
    virtual ~KibCreatePickViewControllerDelegate() = default;
    virtual void createPickSuccess() {}
};

class KibCreateSendViewControllerDelegate {
  public:
    virtual ~KibCreateSendViewControllerDelegate() = default;
    virtual void createSendSuccess() {}
};

class KibReceiptViewControllerDelegate {
  public:
    virtual ~KibReceiptViewControllerDelegate() = default;
    virtual void receiptSendSuccess() {}
};
