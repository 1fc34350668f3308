/*
 * Shows one class member in a grouped table and sends changes of role and validity to the server.
 * setCourse picks the sections from the signed-in person's role in the class, setUser fills the
 * values, and the table pairs the two by section and row index. A change from the role sheet or
 * the switch is written on the shared KibUser first and then sent, together with a Change holding
 * the old and the sent values. If the server refuses, refused uses that record to put the old
 * values back.
 */
#include "app/people/addressbook/WyxAlumniDetailViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAlumniDetailCheckCell.h"
#include "app/people/mine/WyxMineHeadCell.h"
#include "app/session/UserDefault.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttachment.h"

namespace {

constexpr const char* kValueCell = "cellId";
constexpr const char* kRoleCell = "cell";
// A role's code is its position here plus one. The role sheet lists the titles in this order and
// turns the tapped position back into a code, so reordering them would send wrong roles.
constexpr const char* kRoleTitles[] = {"班主任", "助教", "讲师", "学员", "主办方", "班主任兼学员"};
// Check status as sent to the server: "0" while the switch is on, "1" while it is off.
constexpr const char* kValid = "0";
constexpr const char* kInvalid = "1";

std::string alumniDetailPageText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// A missing or unreadable role counts as 0, which is none of the six codes.
long long roleOf(const KibUser& user) {
    return platform::Json::integer(user.roleId()).value_or(0);
}

}  // namespace

WyxAlumniDetailViewController::WyxAlumniDetailViewController() = default;
WyxAlumniDetailViewController::~WyxAlumniDetailViewController() = default;

// The course is set before the member because setUser reloads the table, and the sections it then
// shows come from the course.
void WyxAlumniDetailViewController::pushOn(platform::NavigationController* navigation,
                                           const std::shared_ptr<KibClass>& course,
                                           const std::shared_ptr<KibUser>& user) {
    if (!navigation || !user) return;
    auto detail = platform::make<WyxAlumniDetailViewController>();
    detail->setCourse(course);
    detail->setUser(user);
    navigation->pushViewController(detail, true);
}

// Roles 1, 2 and 6 get five sections, the last one for managing the member. Roles 3 to 5 get the
// first four. Any other code, such as 0 for a missing course, gets none, so the table stays empty.
std::vector<std::vector<std::string>> WyxAlumniDetailViewController::rowTitlesForRole(
    long long role) {
    std::vector<std::vector<std::string>> titles = {
        {""}, {"部门", "公司"}, {"性别", "民族"}, {"手机", "邮箱", "办公电话"}};
    if (role == 1 || role == 2 || role == 6) {
        titles.push_back({"角色", "有效性"});
    } else if (role < 3 || role > 5) {
        titles.clear();
    }
    return titles;
}

// Code 6 reads the last title at index 5; codes outside 1 to 6 give an empty text instead of
// reading past the array.
std::string WyxAlumniDetailViewController::roleTitle(long long code) {
    return code >= 1 && code <= 6 ? kRoleTitles[code - 1] : "";
}

// Asks only when an admin role would be lost. A member whose current code is 3 is changed without
// asking, whatever isAdmin says of it.
bool WyxAlumniDetailViewController::asksBeforeChanging(long long current, long long chosen) {
    return KibUser::isAdmin(current) && current != 3 && !KibUser::isAdmin(chosen);
}

// Only the number is escaped; the scheme goes in as it is, since its "://" has to survive.
std::string WyxAlumniDetailViewController::phoneAddress(const char* scheme,
                                                        const std::string& number) {
    return scheme + platform::URLEscaping::escape(number, platform::PercentEscapeSet::queryValue());
}

void WyxAlumniDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    tableView();
}

const std::shared_ptr<platform::TableView>& WyxAlumniDetailViewController::tableView() {
    if (tableView_) return tableView_;
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // Both cell classes are registered here because the cell method dequeues them by these names.
    UITableView_Category::registerNib(*tableView_, WyxMineHeadCell::kClassName);
    UITableView_Category::registerNib(*tableView_, WyxAlumniDetailCheckCell::kClassName);
    view()->addSubview(tableView_);
    return tableView_;
}

// Only the titles are worked out here and nothing is reloaded; the table shows them at its next
// reload.
void WyxAlumniDetailViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    leftArray_ = rowTitlesForRole(course_ ? course_->userRoleCode() : 0);
}

void WyxAlumniDetailViewController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    // The values are rebuilt before the reload, which reads them.
    updateRightArray();
    tableView()->reloadData();
}

// Sections and rows must stay in step with rowTitlesForRole, since value() looks them up by the
// same indexes. All five sections are filled even when the role shows fewer. The row titled "民族"
// takes familyName(), and a missing gender shows as "女".
void WyxAlumniDetailViewController::updateRightArray() {
    if (!user_) return;
    const auto& u = *user_;
    const bool male = platform::Json::boolean(u.gender()).value_or(false);
    rightArray_ = {
        {""},
        {alumniDetailPageText(u.organizationName()), alumniDetailPageText(u.companyName())},
        {male ? "男" : "女", alumniDetailPageText(u.familyName())},
        {alumniDetailPageText(u.mobile()), alumniDetailPageText(u.email()),
         alumniDetailPageText(u.phone())},
        {alumniDetailPageText(u.roleName()), alumniDetailPageText(u.checkStatus())}};
}

// Gives an empty text for a place outside the array, for instance before any member is set. A
// negative index becomes a huge unsigned one and fails the same test.
std::string WyxAlumniDetailViewController::value(long section, long row) const {
    const auto s = static_cast<std::size_t>(section);
    const auto r = static_cast<std::size_t>(row);
    return s < rightArray_.size() && r < rightArray_[s].size() ? rightArray_[s][r] : "";
}

long WyxAlumniDetailViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(leftArray_.size());
}

long WyxAlumniDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                    long section) {
    return static_cast<long>(leftArray_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<platform::TableViewCell>
WyxAlumniDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    if (path.section == kHead) {
        auto head = std::dynamic_pointer_cast<WyxMineHeadCell>(
            table.dequeueReusableCellWithIdentifier(WyxMineHeadCell::kClassName));
        if (!head) return nullptr;
        head->setUser(user_);
        head->setAccessoryType(platform::TableViewCellAccessoryType::None);
        head->changeToAlumniDetailStyle();
        return head;
    }
    // The validity row takes its state from the member itself, so the status text in rightArray_
    // is not shown.
    if (path.section == kManage && path.row == 1) {
        auto check = std::dynamic_pointer_cast<WyxAlumniDetailCheckCell>(
            table.dequeueReusableCellWithIdentifier(WyxAlumniDetailCheckCell::kClassName));
        if (!check) return nullptr;
        check->textLabel()->setText("有效性");
        check->textLabel()->setBackgroundColor(platform::Color::clearColor());
        check->setUser(user_);
        // The cell keeps this block, so it holds the page weakly and does nothing once the page is
        // gone.
        platform::WeakRef<WyxAlumniDetailViewController> weakSelf(this);
        check->switched([weakSelf](platform::Switch& button) {
            if (auto self = weakSelf.lock()) self->validityChanged(button);
        });
        return check;
    }
    const bool role = path.section == kManage;
    // Made anew for each call instead of being dequeued, so no text or attachment is left over
    // from another row.
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                          role ? kRoleCell : kValueCell);
    const auto title = leftArray_.at(static_cast<std::size_t>(path.section))
                           .at(static_cast<std::size_t>(path.row));
    cell->textLabel()->setText(title);
    if (role) {
        // The two spaces set the role's name apart from the dropdown picture appended after it.
        platform::AttributedString shown(value(path.section, path.row) + "  ");
        auto dropdown = std::make_shared<platform::TextAttachment>();
        dropdown->setImage(platform::Image::imageNamed(kDropdown));
        shown.appendAttributedString(
            platform::TextAttachment::attributedStringWithAttachment(dropdown));
        cell->detailTextLabel()->setAttributedText(shown);
    } else {
        cell->detailTextLabel()->setText(value(path.section, path.row));
    }
    return cell;
}

std::optional<double> WyxAlumniDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    return path.section == kHead ? 80 : 44;
}

std::optional<double> WyxAlumniDetailViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 10;
}

std::optional<double> WyxAlumniDetailViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 0.1;
}

void WyxAlumniDetailViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Rows 0 and 2 are the mobile and office numbers, and row 1 between them is the mail address.
    if (path.section == kContact && (path.row == 0 || path.row == 2)) {
        // A member without that number has nothing to call.
        const auto number = value(path.section, path.row);
        if (!number.empty())
            platform::Application::sharedApplication().openURL(
                phoneAddress("telprompt://", number));
    } else if (path.section == kContact && path.row == 1) {
        sendMailTo(value(path.section, path.row));
    } else if (path.section == kManage && path.row == 0) {
        showRoleSheet();
    }
}

void WyxAlumniDetailViewController::sendMailTo(const std::string& address) {
    // Mail depends on mail alone: a device that cannot text still sends mail.
    if (!platform::MailComposeViewController::canSendMail()) {
        platform::StatusOverlay::showInfoWithStatus(kNoMailAccount);
        return;
    }
    // Kept in a member while the mail page is up and released when it reports its result.
    mailComposer_ = platform::make<platform::MailComposeViewController>();
    mailComposer_->setMailComposeDelegate(
        platform::WeakRef<platform::MailComposeViewControllerDelegate>(
            static_cast<platform::MailComposeViewControllerDelegate*>(this)));
    mailComposer_->setSubject("");
    mailComposer_->setToRecipients({address});
    presentViewController(mailComposer_, true, nullptr);
}

void WyxAlumniDetailViewController::mailComposeController_didFinishWithResult(
    platform::MailComposeViewController&, platform::MailComposeResult,
    const std::optional<std::string>&) {
    // Runs for every result, sent or not, so the page closes in each case.
    dismissViewControllerAnimated(true, nullptr);
    mailComposer_.reset();
}

void WyxAlumniDetailViewController::showRoleSheet() {
    std::vector<std::string> roles(std::begin(kRoleTitles), std::end(kRoleTitles));
    roleSheet_ = std::make_shared<platform::ActionSheet>(
        kRoleSheetTitle,
        platform::WeakRef<platform::ActionSheetDelegate>(
            static_cast<platform::ActionSheetDelegate*>(this)),
        "取消", std::nullopt, roles);
    roleSheet_->showInView(view().get());
}

void WyxAlumniDetailViewController::actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet,
                                                                     long index) {
    if (index == sheet.cancelButtonIndex() || !user_) return;
    // Counts from the first role button, because the cancel button may take up an index. If the
    // roles start at index 1, tapping index 2 gives 2 - 1 + 1 = 2, "助教".
    const long long chosen = index - sheet.firstOtherButtonIndex() + 1;
    if (chosen < 1 || chosen > 6) return;
    // The role is compared as it stands now, before handleNewRole overwrites it.
    if (!asksBeforeChanging(roleOf(*user_), chosen)) {
        handleNewRole(chosen);
        return;
    }
    auto alert = platform::AlertController::alertControllerWithTitle(
        "", kDemotion, platform::AlertControllerStyle::Alert);
    platform::WeakRef<WyxAlumniDetailViewController> weakSelf(this);
    // The chosen code is copied into the action, as the alert is answered after this method has
    // returned.
    alert->addAction(platform::AlertAction::actionWithTitle(
        "确定", platform::AlertActionStyle::Default, [weakSelf, chosen](platform::AlertAction&) {
            if (auto self = weakSelf.lock()) self->handleNewRole(chosen);
        }));
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, nullptr));
    presentViewController(alert, true, nullptr);
}

void WyxAlumniDetailViewController::handleNewRole(long long code) {
    if (!user_) return;
    Change change;
    change.role = true;
    // The old values have to be read before the setters below replace them.
    change.oldRoleId = alumniDetailPageText(user_->roleId());
    change.oldRoleName = alumniDetailPageText(user_->roleName());
    change.sentRoleId = std::to_string(code);
    change.sentRoleName = roleTitle(code);
    // Name and code are written together, so the row's text and the code sent agree. The page
    // shows the new role before the server has answered.
    user_->setRoleName(change.sentRoleName);
    user_->setRoleId(change.sentRoleId);
    updateRightArray();
    tableView()->reloadData();
    send(std::move(change));
}

// No reload is needed here, as the switch already stands where the person put it; only a refusal
// reloads the table.
void WyxAlumniDetailViewController::validityChanged(const platform::Switch& button) {
    if (!user_) return;
    Change change;
    change.oldCheck = alumniDetailPageText(user_->checkStatus());
    change.sentCheck = button.isOn() ? kValid : kInvalid;
    user_->setCheckStatus(change.sentCheck);
    updateRightArray();
    send(std::move(change));
}

void WyxAlumniDetailViewController::updateUser() {
    // Sends the member's present values with an empty record, so a refusal has nothing to put
    // back.
    send(Change{});
}

void WyxAlumniDetailViewController::send(Change change) {
    if (!user_) return;
    platform::WeakRef<WyxAlumniDetailViewController> weakSelf(this);
    // Taken now because the member's role may have changed again by the time the answer comes.
    const auto sentRole = alumniDetailPageText(user_->roleId());
    userUpdateRequest_ = KibHTTPEngine::sharedEngine()->revise_updateUserWithtrainUserId(
        platform::Json::text(user_->trainUserId()), platform::Json::text(user_->roleId()),
        platform::Json::text(user_->checkStatus()),
        [weakSelf, change, sentRole](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            // An answer that is missing or does not read as true counts as a refusal, although the
            // request itself went through.
            if (!answer || !platform::Json::boolean(*answer).value_or(false)) {
                self->refused(change);
                return;
            }
            const auto me = UserDefault::sharedUser()->userId();
            // When the member edited is the signed-in person, their own role in the class changes
            // too. The course receives the role that was sent, or 0 if it does not read as a
            // number.
            if (self->course_ && me && alumniDetailPageText(self->user_->userId()) == *me) {
                self->course_->setUserRoleCode(
                    platform::Json::integer(nlohmann::json(sentRole)).value_or(0));
            }
            platform::StatusOverlay::showSuccessWithStatus(kUpdated);
        },
        [weakSelf, change](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->refused(change);
        });
}

// Puts an old value back only while the member still holds what this request sent. If role 2 was
// sent and role 1 has been chosen since, a late refusal of 2 finds "1" and leaves it alone.
void WyxAlumniDetailViewController::refused(const Change& change) {
    auto& u = *user_;
    if (change.role) {
        if (alumniDetailPageText(u.roleId()) == change.sentRoleId &&
            alumniDetailPageText(u.roleName()) == change.sentRoleName) {
            u.setRoleId(change.oldRoleId);
            u.setRoleName(change.oldRoleName);
        }
    } else if (!change.sentCheck.empty() &&
               alumniDetailPageText(u.checkStatus()) == change.sentCheck) {
        u.setCheckStatus(change.oldCheck);
    }
    // The values are rebuilt before the reload, which also sets the switch again from the member's
    // status.
    updateRightArray();
    tableView()->reloadData();
    platform::StatusOverlay::showErrorWithStatus(kUpdateFailed);
}
