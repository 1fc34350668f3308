#pragma once

// Where a paged list of the results pages stands: the last page it holds, and the page it is
// asking for. A page counts as held only once its answer has arrived, so after a failed next
// page the next pull asks for the same page again instead of skipping it.
class EvaluationPageCursor {
  public:
    long currentPage() const { return current_; }
    long askedPage() const { return asked_; }
    long askFirst() { return asked_ = 1; }
    long askNext() { return asked_ = current_ + 1; }
    void answered() { current_ = asked_; }
    bool isAtLastPage(long lastPage) const { return current_ >= lastPage; }

  private:
    long current_ = 1;
    long asked_ = 1;
};
