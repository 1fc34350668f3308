/*
 * Builds a seven-row form from the trainee's profile, lets some rows be edited, and sends the
 * enrolment once the required fields are filled. Loading the view lays out the table with blank
 * rows and then asks for the profile; the reply creates userModel_ and rewrites values_. Cells are
 * drawn from values_, while the completeness test before sending reads userModel_, so every edit
 * has to change both. Until the profile is there, row taps and the submit button lead to no
 * change. A successful submit pushes the result page, unless this page has been left by then.
 */
#include "app/enrolment/WyxRevSignUpConfirmController.h"

#include "app/enrolment/WyxRevSignUpSuccessController.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/editors/WyxUserEditSelectViewController.h"
#include "app/session/helpers/NSString_Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr double kPromptHeight = 115;
constexpr double kFooterHeight = 45;
constexpr double kFooterButtonHeight = 35;
constexpr const char* kCellId = "cellId";

// These numbers index keys_ and values_ directly, so the order must match the lists in initData
// and fillValues, and the count must match kRows.
enum Row : long {
    kName = 0,
    kGender,
    kNation,
    kPost,
    kDepartment,
    kRevSignUpConfirmControllerCompany,
    kMobile
};

// The editable text rows: their editor's title and the profile field they change.
struct TextRow {
    long row;
    const char* title;
    const char* key;
};
// Name and mobile are absent because they cannot be edited here; gender and nation are absent
// because they have choosers of their own.
constexpr TextRow kTextRows[] = {{kPost, "修改岗位", "postName"},
                                 {kDepartment, "修改部门", "organizationName"},
                                 {kRevSignUpConfirmControllerCompany, "修改公司", "companyName"}};

// The pointer leads into the constant table, so it stays valid. Null means the row has no text
// editor, which the tap handler uses as its test.
const TextRow* textRow(long row) {
    for (const auto& text : kTextRows) {
        if (text.row == row) return &text;
    }
    return nullptr;
}

// The type is tested first, so null, a number or an absent field counts as not filled, just like
// an empty string.
bool revSignUpConfirmControllerIsFilled(const nlohmann::json& value) {
    const auto text = value.is_string() ? platform::Json::text(value) : std::nullopt;
    return text && !text->empty();
}

// The key is also handed over as the default value.
std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

}  // namespace

// The code may arrive as a number or as a string, so 1 and "1" give the same text. Anything else,
// such as 2, "" or null, gives the placeholder, which isComplete takes as missing.
std::string WyxRevSignUpConfirmController::genderText(const nlohmann::json& gender) {
    if (gender == 1 || gender == "1") return "男";
    if (gender == 0 || gender == "0") return "女";
    return kFillIn;
}

// The check has to come before get, which throws when the value is not a string.
std::string WyxRevSignUpConfirmController::getValueForText(const nlohmann::json& text) {
    return revSignUpConfirmControllerIsFilled(text) ? text.get<std::string>() : kFillIn;
}

// Gender is judged through genderText, so the codes accepted here are exactly those the page can
// show. The nation row keeps its value in familyName, which is why that field is required.
bool WyxRevSignUpConfirmController::isComplete(const KibUser& user) {
    return genderText(user.gender()) != kFillIn &&
           revSignUpConfirmControllerIsFilled(user.organizationName()) &&
           revSignUpConfirmControllerIsFilled(user.postName()) &&
           revSignUpConfirmControllerIsFilled(user.companyName()) &&
           revSignUpConfirmControllerIsFilled(user.familyName());
}

nlohmann::json WyxRevSignUpConfirmController::nations() {
    // When the bundle has no such list the result is an empty array, so the nation chooser opens
    // without entries instead of failing.
    const auto path = platform::Bundle::main().pathForResource(kNations, "plist");
    return path ? platform::PropertyList::arrayWithFile(*path) : nlohmann::json::array();
}

// The order matters: the table reads keys_ and values_ as soon as it draws, and the reply to the
// request reloads tableView_, so both must exist before the request is made.
void WyxRevSignUpConfirmController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initData();
    initView();
    requestUserInfo();
}

void WyxRevSignUpConfirmController::initData() {
    // One label for each Row value, in the same order.
    keys_ = {"真实姓名", "性别", "民族", "岗位", "部门", "公司", "手机"};
    // Seven blanks let the cells index values_ before the profile arrives. A blank is not the
    // placeholder, so nothing is shown in red while loading.
    values_.assign(kRows, "");
}

void WyxRevSignUpConfirmController::initView() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const auto bounds = view()->bounds();
    view()->addSubview(getPromptView());
    // The table takes what the prompt leaves: in a view 667 high it starts at 115 and is 552 high.
    // The flexible mask lets it follow later size changes.
    tableView_ = std::make_shared<platform::TableView>(
        platform::Rect{0, kPromptHeight, bounds.width(), bounds.height() - kPromptHeight});
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    // The page owns the table, so the table gets only weak references back; strong ones would form
    // a cycle that keeps both alive.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    tableView_->setTableFooterView(getTableFooterView());
    view()->addSubview(tableView_);
}

std::shared_ptr<platform::View> WyxRevSignUpConfirmController::getPromptView() {
    const double width = view()->bounds().width();
    auto prompt = std::make_shared<platform::View>(platform::Rect{0, 0, width, kPromptHeight});
    auto background = std::make_shared<platform::ImageView>(prompt->bounds());
    background->setImage(platform::Image::imageNamed("evaluation-header-bg"));
    prompt->addSubview(background);
    auto label = std::make_shared<platform::Label>(platform::Rect{15, 30, width - 30, 60});
    // Zero means no line limit, so the long prompt wraps within the label.
    label->setNumberOfLines(0);
    label->setTextColor(platform::Color::whiteColor());
    label->setFont(platform::Font::systemFontOfSize(12));
    platform::AttributedString text(kPrompt);
    platform::TextAttributes spaced;
    spaced.paragraphStyle = platform::ParagraphStyle{};
    spaced.paragraphStyle->lineSpacing = 10;
    text.addAttributes(spaced, {0, text.length()});
    platform::TextAttributes bold;
    bold.font = platform::Font::boldSystemFontOfSize(12);
    // The range covers the first four characters of kPrompt, the words before the colon. It has to
    // change if the opening of the prompt does. The line spacing added above still applies to
    // them.
    text.addAttributes(bold, {0, 4});
    label->setAttributedText(text);
    prompt->addSubview(label);
    return prompt;
}

std::shared_ptr<platform::View> WyxRevSignUpConfirmController::getTableFooterView() {
    const double width = view()->bounds().width();
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, width, kFooterHeight});
    auto submit = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The button sits at the bottom of the footer: 45 - 35 leaves a 10 point gap between it and
    // the last row.
    submit->setFrame({0, kFooterHeight - kFooterButtonHeight, width, kFooterButtonHeight});
    submit->setTitle(kSubmitTitle, platform::control_state::Normal);
    submit->setTitleColor(platform::Color::fromRGB255(3, 169, 244),
                          platform::control_state::Normal);
    submit->titleLabel()->setFont(platform::Font::boldSystemFontOfSize(12));
    submit->setBackgroundColor(platform::Color::whiteColor());
    submit->addTarget(this, &WyxRevSignUpConfirmController::submitBtnClicked,
                      platform::control_events::TouchUpInside);
    footer->addSubview(submit);
    // Kept so that a submit can disable the button and its answer can enable it again.
    submitButton_ = submit;
    return footer;
}

void WyxRevSignUpConfirmController::requestUserInfo() {
    // The reply can come after the page is gone, so the callback holds it weakly and gives up when
    // it cannot be locked.
    platform::WeakRef<WyxRevSignUpConfirmController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->setSignupUserInfo(
        [weakSelf](const KibPayload::Answer& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The profile comes as itself or as the one element of a list.
            auto profile = reply && reply->is_array() ? KibPayload::first(reply) : reply;
            // Without an object there is nothing to build a model from. The rows stay as they are,
            // and if no earlier profile was loaded, editing and submitting stay closed.
            if (!profile || !profile->is_object()) return KIB_LOG_ERROR("no profile in the reply");
            self->userModel_ = makeModel<KibUser>(*profile);
            self->fillValues();
        },
        [](const OrvRequestError& error) { KIB_LOG_ERROR(error.message().value_or("")); }));
}

// Needs userModel_ to be set. It replaces all shown values at once from the model, in the order of
// Row.
void WyxRevSignUpConfirmController::fillValues() {
    const auto& user = *userModel_;
    // Name and mobile fall back to blank rather than to the placeholder, because the trainee
    // cannot fill them in here. The five rows between them fall back to the red placeholder.
    values_ = {platform::Json::text(user.name()).value_or(""),
               genderText(user.gender()),
               getValueForText(user.familyName()),
               getValueForText(user.postName()),
               getValueForText(user.organizationName()),
               getValueForText(user.companyName()),
               platform::Json::text(user.mobile()).value_or("")};
    tableView_->reloadData();
}

long WyxRevSignUpConfirmController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return kRows;
}

std::shared_ptr<platform::TableViewCell>
WyxRevSignUpConfirmController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    // A reused cell still carries the look of its former row, so everything that depends on the
    // row is set again below. Only the selection style, equal for all rows, is set once at
    // creation.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(path.row);
    cell->textLabel()->setText(keys_[row]);
    cell->textLabel()->setTextColor(platform::Color::grayColor());
    cell->textLabel()->setFont(platform::Font::systemFontOfSize(12));
    const std::string& value = values_[row];
    cell->detailTextLabel()->setText(value);
    cell->detailTextLabel()->setFont(platform::Font::systemFontOfSize(12));
    // Red marks a field still to be filled. The test compares the shown text itself, so it relies
    // on genderText and getValueForText returning exactly kFillIn.
    cell->detailTextLabel()->setTextColor(value == kFillIn ? platform::Color::redColor()
                                                           : platform::Color::darkGrayColor());
    // The arrow appears on the same five rows that react to a tap in
    // tableView_didSelectRowAtIndexPath; the two must be changed together.
    const bool editable = path.row != kName && path.row != kMobile;
    cell->setAccessoryType(editable ? platform::TableViewCellAccessoryType::DisclosureIndicator
                                    : platform::TableViewCellAccessoryType::None);
    return cell;
}

std::optional<double> WyxRevSignUpConfirmController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 8;
}

void WyxRevSignUpConfirmController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Edits are saved under the profile's user id, so they wait for the profile.
    if (!userModel_) return;
    if (path.row == kGender) return chooseGender();
    if (path.row == kNation) return chooseNation();
    // Name and mobile have no entry in the table, so tapping them does nothing more.
    if (textRow(path.row)) editText(path.row);
}

void WyxRevSignUpConfirmController::chooseGender() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        kGenderAsk, "", platform::AlertControllerStyle::Alert);
    platform::WeakRef<WyxRevSignUpConfirmController> weakSelf(this);
    // Each choice pairs the shown title with the code that is sent, the same pairs that genderText
    // reads back.
    for (const auto& [title, code] : {std::pair{"男", 1}, std::pair{"女", 0}}) {
        alert->addAction(platform::AlertAction::actionWithTitle(
            title, platform::AlertActionStyle::Default,
            [weakSelf, title = std::string(title), code = code](platform::AlertAction&) {
                auto self = weakSelf.lock();
                if (!self) return;
                // The server is asked first, and the row and the model change only on success. A
                // refused update therefore leaves the old gender on the page.
                self->updateUser({{"gender", code}}, [weakSelf, title, code] {
                    // Locked again because the page may have gone while the update was under way.
                    auto page = weakSelf.lock();
                    if (!page) return;
                    page->values_[kGender] = title;
                    page->userModel_->setGender(code);
                    page->tableView_->reloadData();
                });
            }));
    }
    presentViewController(alert, true, nullptr);
}

// Sends the given fields together with the profile's user id. The callbacks do not touch the page;
// complete has to guard its own access to it, and it runs only on success.
void WyxRevSignUpConfirmController::updateUser(const nlohmann::json& fields,
                                               std::function<void()> complete) {
    // Anything but an object is replaced by an empty one, because setting a key on an array or a
    // string would throw.
    auto changes = fields.is_object() ? fields : nlohmann::json::object();
    changes["userId"] = userModel_ ? userModel_->userId() : nlohmann::json("");
    platform::StatusOverlay::showWithStatus(localized("PleaseWaitting"));
    pageRequests().keep(KibHTTPEngine::sharedEngine()->updateUserInfo(
        changes,
        [complete = std::move(complete)](const std::string&) {
            // Runs before the success message, so the page already shows the new value when the
            // message appears.
            if (complete) complete();
            platform::StatusOverlay::showSuccessWithStatus(localized("ModifiedSuccessfully"));
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

namespace {

// An empty field stays empty: nothing blank is saved as the trainee's data.
bool refuseBlank(const std::string& typed) {
    // True accepts the text. A refusal shows its message here before returning false.
    if (!NSString_Extension::isBlankString(typed)) return true;
    platform::StatusOverlay::showErrorWithStatus(WyxRevSignUpConfirmController::kBlankEdit);
    return false;
}

}  // namespace

// Reads userModel_ without a check, so it may be called only once the profile is loaded, as the
// tap handler ensures.
void WyxRevSignUpConfirmController::chooseNation() {
    auto editor = platform::make<WyxUserEditSelectViewController>();
    editor->setUserId(platform::Json::text(userModel_->userId()).value_or(""));
    editor->navigationItem().setTitle("修改民族");
    // The ethnic group is stored under this key, matching the familyName field that fillValues
    // shows in the nation row.
    editor->setEditKey("familyName");
    editor->setItems(nations());
    editor->setOldValue(editableValue(kNation));
    editor->setVerifyBlc(refuseBlank);
    platform::WeakRef<WyxRevSignUpConfirmController> weakSelf(this);
    // The row changes only when the editor reports a save and hands back a value. didSave then
    // updates this page alone and sends nothing itself, unlike the gender choice, which goes
    // through updateUser.
    editor->setCompletionBlc([weakSelf](bool saved, const std::optional<std::string>& value) {
        auto self = weakSelf.lock();
        if (self && saved && value) self->didSave(kNation, *value);
    });
    if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}

// The row must be one of kTextRows, since the looked-up entry is used without a null check, and
// the profile must be loaded. The tap handler tests both.
void WyxRevSignUpConfirmController::editText(long row) {
    const auto* text = textRow(row);
    auto editor = platform::make<WyxUserEditTextViewController>();
    editor->setUserId(platform::Json::text(userModel_->userId()).value_or(""));
    editor->navigationItem().setTitle(text->title);
    editor->setEditKey(text->key);
    editor->setOldValue(editableValue(row));
    editor->setVerifyBlc(refuseBlank);
    platform::WeakRef<WyxRevSignUpConfirmController> weakSelf(this);
    editor->setCompletionBlc([weakSelf, row](bool saved, const std::optional<std::string>& value) {
        auto self = weakSelf.lock();
        if (self && saved && value) self->didSave(row, *value);
    });
    if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}

std::string WyxRevSignUpConfirmController::editableValue(long row) const {
    // The placeholder is the page's prompt, never the user's data: an editor starts empty.
    const auto& shown = values_[static_cast<std::size_t>(row)];
    return shown == kFillIn ? std::string() : shown;
}

// Copies a saved edit into values_ for display and into userModel_ for the completeness test. With
// only the first changed, the row would look filled and the submit would still be refused.
void WyxRevSignUpConfirmController::didSave(long row, const std::string& value) {
    // The placeholder must not reach the model: as a non-empty string it would pass isComplete.
    if (value == kFillIn || value.empty()) return;
    values_[static_cast<std::size_t>(row)] = value;
    auto& user = *userModel_;
    switch (row) {
        case kNation:
            user.setFamilyName(value);
            break;
        case kPost:
            user.setPostName(value);
            break;
        case kDepartment:
            user.setOrganizationName(value);
            break;
        case kRevSignUpConfirmControllerCompany:
            user.setCompanyName(value);
            break;
        default:
            break;
    }
    // Redraws the row, which also turns a former red placeholder dark gray.
    tableView_->reloadData();
}

void WyxRevSignUpConfirmController::submitBtnClicked() {
    // A second tap during a running submit ends here, so one enrolment is not sent twice.
    if (submitting_) return;
    // The test reads the model rather than the shown values, and an unloaded profile counts as
    // incomplete.
    if (!userModel_ || !isComplete(*userModel_)) {
        platform::StatusOverlay::showErrorWithStatus(kIncomplete);
        return;
    }
    submitting_ = true;
    platform::StatusOverlay::show();
    platform::WeakRef<WyxRevSignUpConfirmController> weakSelf(this);
    if (submitButton_) submitButton_->setEnabled(false);
    // Copied so that the success callback can report it even after the page is gone.
    const long way = signUpWay_;
    // Unlike the page's other requests, this one is not handed to pageRequests(), because the
    // enrolment goes on after the page is left.
    KibHTTPEngine::sharedEngine()->submitSignup(
        detailModel_ ? detailModel_->trainId() : std::nullopt,
        [weakSelf, way](const KibPayload::Answer& reply) {
            // Comes before the lock, so the enrolment is announced whether or not the page still
            // exists.
            announceSubmit(way);
            if (auto self = weakSelf.lock()) self->didSubmit(reply);
        },
        [weakSelf](const OrvRequestError& error) {
            KIB_LOG_ERROR(error.message().value_or(""));
            auto self = weakSelf.lock();
            if (!self) return;
            // The button is freed even if the page has been left; only the message below depends
            // on the page still being there.
            self->endSubmit();
            if (!self->hasLeft()) platform::StatusOverlay::showErrorWithStatus(kRefused);
        });
}

void WyxRevSignUpConfirmController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Only a submit's overlay is taken down here, so one shown for another reason is left alone.
    if (submitting_) platform::StatusOverlay::dismiss();
}

void WyxRevSignUpConfirmController::announceSubmit(long signUpWay) {
    // Zero, the initial value of signUpWay_, is reported as kByScan and any other value as
    // kByCode.
    platform::AnalyticsClient::shared().event(kEvent, signUpWay != 0 ? kByCode : kByScan);
    platform::NotificationCenter::defaultCenter().post(kSubmitNotification);
}

void WyxRevSignUpConfirmController::endSubmit() {
    submitting_ = false;
    if (submitButton_) submitButton_->setEnabled(true);
}

// Ends the submit first, so the early return for a page already left cannot leave the button
// disabled.
void WyxRevSignUpConfirmController::didSubmit(const std::optional<nlohmann::json>& reply) {
    endSubmit();
    // A page already left leads nowhere: the person went on without waiting.
    if (hasLeft()) return;
    // Must be done here: endSubmit has cleared submitting_, so viewWillDisappear will no longer
    // dismiss the overlay when the next page is pushed.
    platform::StatusOverlay::dismiss();
    auto success = platform::make<WyxRevSignUpSuccessController>();
    success->setDetailModel(detailModel_);
    // Passed on so that the result page can later trim the stack back to where the enrolment
    // began.
    success->setOriginController(originController_);
    // Only a reply that yields true means approval is pending. No reply value, or one without a
    // boolean, is shown as a finished enrolment.
    success->setIsChecking(reply && platform::Json::boolean(*reply).value_or(false));
    if (auto* navigation = navigationController()) navigation->pushViewController(success, true);
}
