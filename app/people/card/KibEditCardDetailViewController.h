#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

class KibUser;
namespace platform {
class Button;
class TableView;
}  // namespace platform

// Told after a card field was saved. Optional.
class KibEditCardDetailViewControllerDelegate {
  public:
    virtual ~KibEditCardDetailViewControllerDelegate() = default;
    virtual void editCardDetailViewControllerEditSuccess() {}
};

// Edits one field of the signed-in user's card and saves the whole record with it
// ("kib.v2.user.update", the other fields null), or changes the login password
// ("kib.v2.user.resetpassword"). The field is told by its key: "departAndPost", or the localized
// title of one of the card's field keys. After a saved field the delegate hears of it and the
// page goes back; after a new password the page goes back 0.8 s later.
class KibEditCardDetailViewController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public platform::TextViewDelegate,
                                        public platform::TextFieldDelegate {
  public:
    static constexpr const char* kDepartAndPost = "departAndPost";
    static constexpr const char* kSeparator = "|_|";
    static constexpr const char* kNoNation = "请选择民族";

    enum class Field {
        DepartAndPost,
        CompanyName,
        OfficePhone,
        MobilePhone,
        Email,
        Gender,
        FamilyName,
        IDNumber,
        Password,
        Other
    };
    enum class Panel { DepartAndPost, Text, Gender, Nations, Password };
    // What a field is edited in and saved as.
    struct FieldRule {
        Field field;
        const char* titleKey;  // the localized key; "departAndPost" itself for that field
        Panel panel;
        platform::KeyboardType keyboard;
        std::size_t limit;      // most UTF-16 units typed; 0 for no limit
        const char* recordKey;  // the record's field set; null for none
    };
    static const FieldRule& ruleFor(const std::string& key);

    void viewDidLoad() override;
    // The text panel takes the focus once the page is on screen.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& key() const { return key_; }
    const std::string& value() const { return value_; }
    // Chooses the panel and fills it; once.
    void setKeyValue(std::string key, std::string value);
    void setDelegate(platform::WeakRef<KibEditCardDetailViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void didModifyButtonClicked();
    void didGenderButtonClicked(platform::Button& sender);

    const FieldRule& rule() const { return *rule_; }
    const std::shared_ptr<platform::TextView>& editTextView() const { return editTextView_; }
    const std::shared_ptr<platform::TextView>& departTextView() const { return departTextView_; }
    const std::shared_ptr<platform::TextView>& postTextView() const { return postTextView_; }
    const std::shared_ptr<platform::Button>& maleButton() const { return maleButton_; }
    const std::shared_ptr<platform::Button>& femaleButton() const { return femaleButton_; }
    const std::shared_ptr<platform::TextField>& currentPasswordTextField() const {
        return currentPasswordTextField_;
    }
    const std::shared_ptr<platform::TextField>& updatePasswordTextField() const {
        return updatePasswordTextField_;
    }
    const std::shared_ptr<platform::TableView>& nationTable() const { return nationTable_; }
    std::optional<long> selectedIndex() const { return selectedIndex_; }
    // The panel shown; none before the key is given.
    std::optional<Panel> shownPanel() const;

    // The record with the user id and the one edited field; nothing when a check refused it.
    std::shared_ptr<KibUser> editedUser();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

  private:
    void buildPanels();
    void showPanel(Panel panel);
    void updateUser(const std::shared_ptr<KibUser>& user);
    void changePassword();

    std::string key_;
    std::string value_;
    const FieldRule* rule_ = nullptr;
    bool keyGiven_ = false;
    bool updateFinished_ = false;
    platform::WeakRef<KibEditCardDetailViewControllerDelegate> delegate_;
    std::weak_ptr<OrvHTTPRequest> updateUserInfoRequest_;
    std::weak_ptr<OrvHTTPRequest> editPasswordRequest_;
    nlohmann::json nationNames_ = nlohmann::json::array();
    nlohmann::json nationIds_ = nlohmann::json::array();
    std::optional<long> selectedIndex_;
    std::shared_ptr<platform::View> editView_;
    std::shared_ptr<platform::TextView> editTextView_;
    std::shared_ptr<platform::View> mutipleEditView_;
    std::shared_ptr<platform::TextView> departTextView_;
    std::shared_ptr<platform::TextView> postTextView_;
    std::shared_ptr<platform::View> choseGenderView_;
    std::shared_ptr<platform::Button> maleButton_;
    std::shared_ptr<platform::Button> femaleButton_;
    std::shared_ptr<platform::View> editPasswordView_;
    std::shared_ptr<platform::TextField> currentPasswordTextField_;
    std::shared_ptr<platform::TextField> updatePasswordTextField_;
    std::shared_ptr<platform::TableView> nationTable_;
};
