#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;
namespace platform {
class TableView;
}

// "个人信息修改": one user's profile in a grouped table, each editable field changed and saved
// on its own in a text or choice editor, which hands the saved value back to its row.
class WyxUserInfoViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxUserInfoViewController";
    static constexpr const char* kTitle = "个人信息修改";
    static constexpr const char* kNoNetwork = "请检查网络设置";
    static constexpr const char* kBlank = "请输入修改信息";

    enum class Editor { None, Text, Choice };
    // One row: its title, the record key it shows and saves, and how it is edited.
    struct Row {
        const char* title;
        const char* key;
        Editor editor;
        const char* editorTitle;
    };
    static const std::vector<std::vector<Row>>& rows();
    // The value a row shows for the record: "男" for gender 1, else "女"; "" for what is absent.
    static std::string shownValue(const KibUser* user, const Row& row);

    void viewDidLoad() override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    // The rows' records, one list per section: {"title", "value", "editable"}.
    const nlohmann::json& userInfo() const { return userInfo_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    void goBack();

    // The gender and nation choices.
    static nlohmann::json genders();
    static nlohmann::json nations();

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<platform::ViewController> editorFor(const Row& row, platform::IndexPath path);

    std::shared_ptr<KibUser> user_;
    nlohmann::json userInfo_ = nlohmann::json::array();
    std::shared_ptr<platform::TableView> tableView_;
};
