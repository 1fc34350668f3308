#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class CreatedAttachment;

using ZoneDocArray = std::vector<std::shared_ptr<CreatedAttachment>>;

// Hears the documents chosen in the picker: the picker's own list, which both keep.
class ZoneCommonCreateTopicDocListDelegate {
  public:
    virtual ~ZoneCommonCreateTopicDocListDelegate() = default;
    virtual void ZoneCommonCreateTopicDocListPickedDoc(
        const std::shared_ptr<ZoneDocArray>& documents) = 0;
};

// Up to five of the user's downloaded documents for a new topic, chosen by tapping their rows;
// "完成" hands them over. Both exits dismiss it, so it is presented in a navigation controller.
class ZoneCommonCreateTopicDocListViewController : public TemplateViewController,
                                                   public platform::TableViewDataSource,
                                                   public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "选择文档";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr std::size_t kMostDocuments = 5;
    static constexpr double kShakeDistance = 10;
    static constexpr double kShakeDuration = 0.06;
    static constexpr double kShakeRepeats = 4;
    // The tool bar (44 high) and the 4 points under it.
    static constexpr double kToolBarRoom = 48;

    void viewDidLoad() override;
    void didBackButtonClicked() override;
    void doneButtonClicked();
    // The posting page removed its entry `index` (the same document as here): un-choose it.
    void reloadTableAtIndex(long long index);

    void setDelegate(platform::WeakRef<ZoneCommonCreateTopicDocListDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const ZoneDocArray& docListArray() const { return docListArray_; }
    const std::vector<long>& selectedArray() const { return selectedArray_; }
    const std::shared_ptr<ZoneDocArray>& selectedDocArray() const { return selectedDocArray_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& toolView() const { return toolView_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void initNavigationBar();
    void initView();
    void reloadButtonLabel();
    void shakeAnimationForView(platform::View& view);

    platform::WeakRef<ZoneCommonCreateTopicDocListDelegate> delegate_;
    ZoneDocArray docListArray_;
    std::vector<long> selectedArray_;
    std::shared_ptr<ZoneDocArray> selectedDocArray_ = std::make_shared<ZoneDocArray>();
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> toolView_;
    std::shared_ptr<platform::Button> doneButton_;
};
