#pragma once

#include <memory>

#include "app/framework/base/RootTemplateViewController.h"

class WyxClassification;
class WyxClassifications;
class WyxClassificationLeftView;
class WyxClassificationRightView;

// The circle's forums in two panes: the first level on the left, the chosen one's children on
// the right, each first-level forum's own entry ("进入%@") first among them. The tree is asked
// for once, the first time the page is about to appear; expanded forums stay expanded for as
// long as the page lives. Choosing a forum opens it as a new circle screen.
class WyxClassificationHomeController : public RootTemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxClassificationHomeController";
    static constexpr const char* kEmptyText = "暂时还没有数据";
    static constexpr double kLeftShare = 0.32;

    // Each first-level forum gets a childless copy of itself, marked as its entry, first among
    // its children.
    static void cookData(WyxClassifications& classifications);
    // Level 0: the first-level forum at the index; 1: the child at the index of the first-level
    // forum at the root index; 2: the grandchild at the index of that forum's child at the second
    // index; anything else, or a position outside the tree, nothing.
    static std::shared_ptr<WyxClassification> catchModelWithIndex(
        const WyxClassifications* classifications, unsigned long index, unsigned long level,
        unsigned long rootIndex, unsigned long secondIndex);
    std::shared_ptr<WyxClassification> catchModelWithIndex(unsigned long index, unsigned long level,
                                                           unsigned long rootIndex,
                                                           unsigned long secondIndex) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadDataAgain() override;
    void didBackButtonClicked() override;

    void requestClassifications();
    void gotoSubCircleWithClassification(const std::shared_ptr<WyxClassification>& forum);

    std::shared_ptr<WyxClassificationLeftView> leftView() const { return leftView_.lock(); }
    std::shared_ptr<WyxClassificationRightView> rightView() const { return rightView_.lock(); }
    const std::shared_ptr<WyxClassifications>& classifications() const { return classifications_; }
    bool isFirstLoad() const { return isFirstLoad_; }
    const std::shared_ptr<OrvHTTPRequest>& classificationRequest() const {
        return classificationRequest_;
    }

  protected:
    // What a chosen forum opens.
    virtual void openClassification(const std::shared_ptr<WyxClassification>& forum);
    // An answer without forums.
    virtual void showNoForums();
    // After every answer or failure.
    virtual void finishedLoading() {}
    bool knowsForums() const;

  private:
    void initView();
    void forumsArrived(const std::shared_ptr<WyxClassifications>& tree);
    void leftChose(unsigned long index, unsigned long level, bool hasNoChildren);

    std::weak_ptr<WyxClassificationLeftView> leftView_;
    std::weak_ptr<WyxClassificationRightView> rightView_;
    std::shared_ptr<WyxClassifications> classifications_;
    bool isFirstLoad_ = false;
    std::shared_ptr<OrvHTTPRequest> classificationRequest_;
};
