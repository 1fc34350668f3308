/*
 * Shows a user's profile as a grouped table and opens an editor for the rows that allow one. The
 * fixed layout in rows() drives everything: setUser turns it and the user's record into userInfo_,
 * a parallel JSON array of sections and rows that the table draws from. A tap looks the row up in
 * the layout again, and editorFor builds the matching editor. When that editor reports a save, the
 * new value is written into userInfo_ at the same position, while user_ is left alone.
 */
#include "app/people/info/WyxUserInfoViewController.h"

#include "app/gateway/model/KibUser.h"
#include "app/people/editors/WyxUserEditSelectViewController.h"
#include "app/session/helpers/NSString_Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace {

using Editor = WyxUserInfoViewController::Editor;
constexpr const char* kCellId = "cellId";

platform::Color blue() {
    return platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0);
}

}  // namespace

// Each row holds its title, its key in the user record, its editor and the editor's title. The
// table is built on the first call and lives as long as the program, so the returned reference
// stays valid. Its order matters: userInfo_ uses the same indexes, and the cells grey the titles
// of section 0 by position.
const std::vector<std::vector<WyxUserInfoViewController::Row>>& WyxUserInfoViewController::rows() {
    static const std::vector<std::vector<Row>> table = {
        {{"姓名", "name", Editor::None, ""}, {"身份证", "idNumber", Editor::None, ""}},
        {{"岗位", "postName", Editor::Text, "修改岗位"},
         {"部门", "organizationName", Editor::Text, "修改部门"},
         {"公司", "companyName", Editor::Text, "修改公司"}},
        {{"性别", "gender", Editor::Choice, "修改性别"},
         {"民族", "familyName", Editor::Choice, "修改民族"}},
        {{"手机", "mobile", Editor::None, ""}, {"办公电话", "phone", Editor::Text, "修改办公电话"}},
    };
    return table;
}

std::string WyxUserInfoViewController::shownValue(const KibUser* user, const Row& row) {
    const nlohmann::json record = user ? user->dictionary() : nlohmann::json::object();
    const auto value = record.value(row.key, nlohmann::json());
    if (std::string_view(row.key) == "gender") {
        // Compared as a double, so 1 and 1.0 both give 男; a code of 0 gives 女.
        const bool male = value.is_number() && value.get<double>() == 1;
        return male ? "男" : "女";
    }
    return platform::Json::text(value).value_or("");
}

// The names must stay equal to the texts shownValue returns, because the choice editor finds its
// marked row by name. The codes are numbers, as shownValue tests for a number.
nlohmann::json WyxUserInfoViewController::genders() {
    return nlohmann::json::array({{{"code", 1}, {"name", "男"}}, {{"code", 0}, {"name", "女"}}});
}

nlohmann::json WyxUserInfoViewController::nations() {
    const auto path = platform::Bundle::main().pathForResource("KibNations", "plist");
    // Without the resource the editor gets an empty list and so shows no rows.
    return path ? platform::PropertyList::arrayWithFile(*path) : nlohmann::json::array();
}

void WyxUserInfoViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(
        platform::Color::colorWithRed(239 / 255.0, 239 / 255.0, 244 / 255.0));
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    const double width = view()->bounds().width();
    // The button sits 10 from the top and sides and is 40 high, which leaves 10 below it in the 60
    // of the footer. At a width of 320 it is 300 wide.
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, width, 60});
    auto confirm = platform::Button::buttonWithType(platform::ButtonType::Custom);
    confirm->setFrame(platform::Rect{10, 10, width - 20, 40});
    confirm->setTitle("确定", platform::control_state::Normal);
    confirm->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    confirm->setBackgroundColor(blue());
    confirm->layer().setCornerRadius(5);
    // Confirming only leaves the page; nothing is pending, since each editor saves its own field.
    confirm->addTarget(this, &WyxUserInfoViewController::goBack,
                       platform::control_events::TouchUpInside);
    footer->addSubview(confirm);
    tableView_->setTableFooterView(footer);
    view()->addSubview(tableView_);
    // Fills the table with its titles before a user is known. As this also clears user_, the real
    // user has to be set after the view has loaded.
    setUser(nullptr);
}

// Rebuilds all rows from the record, so values written into userInfo_ by an editor's completion
// are replaced by what the given user holds. A null user still yields every section and row, which
// keeps the indexes in step with rows().
void WyxUserInfoViewController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    userInfo_ = nlohmann::json::array();
    for (const auto& section : rows()) {
        nlohmann::json records = nlohmann::json::array();
        for (const auto& row : section) {
            records.push_back({{"title", row.title},
                               {"value", shownValue(user_.get(), row)},
                               {"editable", row.editor == Editor::None ? 0 : 1}});
        }
        userInfo_.push_back(std::move(records));
    }
    if (tableView_) tableView_->reloadData();
}

void WyxUserInfoViewController::goBack() {
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

long WyxUserInfoViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(userInfo_.size());
}

long WyxUserInfoViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                long section) {
    if (section < 0 || section >= static_cast<long>(userInfo_.size())) return 0;
    return static_cast<long>(userInfo_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell> WyxUserInfoViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
    }
    const auto& record =
        userInfo_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    cell->textLabel()->setText(record.value("title", ""));
    cell->detailTextLabel()->setText(record.value("value", ""));
    // Set for every cell, not just for new ones, because a reused cell may come from a section
    // with the other colour.
    cell->textLabel()->setTextColor(path.section == 0 ? platform::Color::lightGrayColor()
                                                      : platform::Color::blackColor());
    cell->setAccessoryType(record.value("editable", 0) == 1
                               ? platform::TableViewCellAccessoryType::DisclosureIndicator
                               : platform::TableViewCellAccessoryType::None);
    return cell;
}

std::optional<double> WyxUserInfoViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return 44;
}

std::optional<double> WyxUserInfoViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 15;
}

std::optional<double> WyxUserInfoViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 0.1;
}

void WyxUserInfoViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Checked before the row is looked up, so when offline even a tap on a read-only row brings
    // the network message.
    if (!platform::net::Reachability::shared()->isReachable()) {
        platform::StatusOverlay::showErrorWithStatus(kNoNetwork);
        return;
    }
    const auto& sections = rows();
    if (path.section < 0 || path.section >= static_cast<long>(sections.size())) return;
    const auto& section = sections[static_cast<std::size_t>(path.section)];
    if (path.row < 0 || path.row >= static_cast<long>(section.size())) return;
    const auto& row = section[static_cast<std::size_t>(path.row)];
    auto editor = editorFor(row, path);
    // Rows with Editor::None end here, with only their highlight cleared.
    if (!editor) return;
    if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}

// Builds the editor for a row, or returns null for a read-only one. The caller must have checked
// path, as it indexes userInfo_ directly.
std::shared_ptr<platform::ViewController> WyxUserInfoViewController::editorFor(
    const Row& row, platform::IndexPath path) {
    std::shared_ptr<WyxUserEditTextViewController> editor;
    if (row.editor == Editor::Choice) {
        auto choice = platform::make<WyxUserEditSelectViewController>();
        // Any choice row other than gender gets the nations, so a further choice field needs its
        // own case here.
        choice->setItems(std::string_view(row.key) == "gender" ? genders() : nations());
        editor = choice;
    } else if (row.editor == Editor::Text) {
        editor = platform::make<WyxUserEditTextViewController>();
        if (std::string_view(row.key) == "phone") {
            editor->textView()->setKeyboardType(platform::KeyboardType::NumbersAndPunctuation);
        }
        // The text editor calls this with the untrimmed text before sending; false stops the save
        // and keeps the page open.
        editor->setVerifyBlc([](const std::string& typed) {
            if (!NSString_Extension::isBlankString(typed)) return true;
            platform::StatusOverlay::showErrorWithStatus(kBlank);
            return false;
        });
    } else {
        return nullptr;
    }
    editor->setUserId(user_ ? platform::Json::text(user_->userId()).value_or("") : "");
    editor->navigationItem().setTitle(row.title == nullptr ? "" : row.editorTitle);
    // The record key is also the key the change is sent under, so for gender a choice of 男 is sent
    // as "gender": 1.
    editor->setEditKey(row.key);
    // The start value comes from userInfo_, not from user_. If a phone of "100" was saved as
    // "200", opening the editor again starts with "200", although user_ was not changed here.
    const auto& record =
        userInfo_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    editor->setOldValue(record.value("value", ""));
    platform::WeakRef<WyxUserInfoViewController> weakSelf(this);
    // The path is captured by value and still fits after another setUser, because the layout is
    // fixed. The page is held weakly since the editor may outlive it. For a choice the reported
    // value is the entry's name, which is the text the row shows.
    editor->setCompletionBlc([weakSelf, path](bool saved, const std::optional<std::string>& value) {
        auto self = weakSelf.lock();
        if (!self || !saved || !value) return;
        self->userInfo_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]
                       ["value"] = *value;
        self->tableView_->reloadData();
    });
    return editor;
}
