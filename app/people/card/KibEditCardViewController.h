#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/people/card/KibEditCardDetailViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;
namespace platform {
class Image;
class TableView;
}  // namespace platform

// The signed-in user's card fields in a grouped table: the avatar (taken or chosen, drawn to
// 200 × 200 and uploaded to the home site), the department and post, five fields and, under
// "SecurityInfo", the nation, the ID number and the account name. Each editable row opens the
// card field editor; a saved field reloads the record.
class KibEditCardViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::ActionSheetDelegate,
                                  public KibEditCardDetailViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "KibEditCardViewController";
    static constexpr double kAvatarSide = 200;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    void getUserInfo();
    const std::vector<std::string>& editableTitles() const { return editableTitles_; }
    const std::vector<std::string>& editableValues() const { return editableValues_; }
    const std::vector<std::string>& uneditableTitles() const { return uneditableTitles_; }
    const std::vector<std::string>& uneditableValues() const { return uneditableValues_; }
    const std::shared_ptr<platform::TableView>& cardTable() const { return cardTable_; }

    // The gender row's text: "Male" for 1, "Female" for 0 or none, empty otherwise (localized).
    static std::string genderText(const nlohmann::json& gender);

    // The picture at the path drawn to 200 × 200 in its place (on a background queue), then
    // uploaded.
    void pickedImageWithImagePath(const std::string& path) override;
    // Safe on any thread.
    static std::shared_ptr<const platform::Image> scalImage(
        const std::shared_ptr<const platform::Image>& image, platform::Size size);
    void updateUserIconWithPath(const std::string& path);

    void editCardDetailViewControllerEditSuccess() override;
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    // The avatar drawn to its side and written over the picture at the path; false when the
    // picture does not read or the file is not written.
    static bool writeAvatar(const std::string& path);
    void buildArrays();
    void openEditor(const std::string& key, const std::string& value);

    std::shared_ptr<KibUser> user_;
    std::vector<std::string> editableTitles_;
    std::vector<std::string> editableValues_;
    std::vector<std::string> uneditableTitles_;
    std::vector<std::string> uneditableValues_;
    std::shared_ptr<platform::TableView> cardTable_;
    std::weak_ptr<OrvHTTPRequest> getUserDetailRequest_;
    std::weak_ptr<OrvHTTPRequest> updateUserIconRequest_;
};
