/*
 * Edits a single field of the signed-in user's card. A key and a value choose a rule from a table,
 * and the rule decides which panel shows, which keyboard it uses and how long the text may be.
 * Saving reads the shown panel back into a new user that carries the id and that field, sends it,
 * and on success tells the delegate and leaves the screen. Passwords take their own path through
 * KibPasswordChange. The view must be loaded before setKeyValue, because the panels are built in
 * viewDidLoad.
 */
#include "app/people/card/KibEditCardDetailViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/account/KibPasswordChange.h"
#include "app/people/account/KibSaveButton.h"
#include "app/people/nations/NationXMLParser.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

using Rule = KibEditCardDetailViewController::FieldRule;
using Field = KibEditCardDetailViewController::Field;
using Panel = KibEditCardDetailViewController::Panel;
using platform::KeyboardType;

constexpr const char* kNationCellId = "NationCellId";

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

// One row per editable field. The DepartAndPost row must stay first, because ruleFor returns it by
// index. The number is the longest text in UTF-16 units, and 0 means no limit.
const Rule kFields[] = {
    {Field::DepartAndPost, KibEditCardDetailViewController::kDepartAndPost, Panel::DepartAndPost,
     KeyboardType::Default, 0, nullptr},
    {Field::CompanyName, "CompanyName", Panel::Text, KeyboardType::Default, 0, "companyName"},
    {Field::OfficePhone, "OfficePhone", Panel::Text, KeyboardType::NumbersAndPunctuation, 15,
     "phone"},
    {Field::MobilePhone, "MobilePhone", Panel::Text, KeyboardType::NumberPad, 11, "mobile"},
    {Field::Email, "Email", Panel::Text, KeyboardType::EmailAddress, 0, "email"},
    {Field::Gender, "Gender", Panel::Gender, KeyboardType::Default, 0, "gender"},
    {Field::FamilyName, "FamilyName", Panel::Nations, KeyboardType::Default, 0, "familyName"},
    {Field::IDNumber, "IDNumber", Panel::Text, KeyboardType::Default, 18, "idNumber"},
    {Field::Password, "Password", Panel::Password, KeyboardType::Default, 0, nullptr},
};
// The fallback for a key that matches no row: a plain text panel without a limit, whose save sets
// no field besides the user id.
const Rule kOther{Field::Other, "", Panel::Text, KeyboardType::Default, 0, nullptr};

std::shared_ptr<platform::TextView> textPanelView(const platform::Rect& frame) {
    auto view = std::make_shared<platform::TextView>(frame);
    view->setBackgroundColor(platform::Color::whiteColor());
    view->setFont(platform::Font::systemFontOfSize(16));
    return view;
}

}  // namespace

// Keys arrive as the titles the user sees, so they are compared with the localized titles in the
// current language; the combined department and post key is compared as it stands. The result
// refers to a static rule, which is why rule_ can keep its address.
const Rule& KibEditCardDetailViewController::ruleFor(const std::string& key) {
    if (key == kDepartAndPost) return kFields[0];
    for (const auto& rule : kFields) {
        if (rule.field != Field::DepartAndPost && localized(rule.titleKey) == key) return rule;
    }
    return kOther;
}

void KibEditCardDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    buildPanels();
}

// The four panels lie on top of each other at the top of the view and all start hidden; showPanel
// later uncovers at most one. The nation table is not among them and is built when needed.
void KibEditCardDetailViewController::buildPanels() {
    const double width = view()->bounds().width();
    editView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 160});
    editTextView_ = textPanelView({10, 15, width - 20, 120});
    editTextView_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
        static_cast<platform::TextViewDelegate*>(this)));
    editView_->addSubview(editTextView_);

    mutipleEditView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 160});
    departTextView_ = textPanelView({10, 15, width - 20, 60});
    // The first box covers 15 to 75 and this one 85 to 145, inside a panel 160 high.
    postTextView_ = textPanelView({10, 85, width - 20, 60});
    mutipleEditView_->addSubview(departTextView_);
    mutipleEditView_->addSubview(postTextView_);

    choseGenderView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 80});
    maleButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    femaleButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    double x = 10;
    for (const auto& [button, key] : {std::pair{maleButton_, "Male"}, {femaleButton_, "Female"}}) {
        // Two equal buttons with gaps of 10: at a width of 320 each is 145 wide, they start at 10
        // and 165, and the second ends at 310.
        button->setFrame(platform::Rect{x, 20, (width - 30) / 2, 44});
        button->setTitle(localized(key), platform::control_state::Normal);
        button->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
        button->setBackgroundColor(platform::Color::whiteColor());
        button->addTarget(this, &KibEditCardDetailViewController::didGenderButtonClicked,
                          platform::control_events::TouchUpInside);
        choseGenderView_->addSubview(button);
        x += (width - 30) / 2 + 10;
    }

    editPasswordView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 120});
    currentPasswordTextField_ =
        std::make_shared<platform::TextField>(platform::Rect{10, 15, width - 20, 44});
    updatePasswordTextField_ =
        std::make_shared<platform::TextField>(platform::Rect{10, 69, width - 20, 44});
    currentPasswordTextField_->setPlaceholder("当前密码");
    updatePasswordTextField_->setPlaceholder("新密码");
    for (const auto& field : {currentPasswordTextField_, updatePasswordTextField_}) {
        field->setBackgroundColor(platform::Color::whiteColor());
        field->setSecureTextEntry(true);
        // The delegate lets the return key move from the current password to the new one and then
        // save.
        field->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
            static_cast<platform::TextFieldDelegate*>(this)));
        editPasswordView_->addSubview(field);
    }
    for (const auto& panel : {editView_, mutipleEditView_, choseGenderView_, editPasswordView_}) {
        panel->setHidden(true);
        view()->addSubview(panel);
    }
}

std::optional<Panel> KibEditCardDetailViewController::shownPanel() const {
    // rule_ is set in the same call that sets keyGiven_, so it can be read once a key was given.
    if (!keyGiven_) return std::nullopt;
    return rule_->panel;
}

// For Panel::Nations all four are hidden, which leaves the space to the nation table.
void KibEditCardDetailViewController::showPanel(Panel panel) {
    editView_->setHidden(panel != Panel::Text);
    mutipleEditView_->setHidden(panel != Panel::DepartAndPost);
    choseGenderView_->setHidden(panel != Panel::Gender);
    editPasswordView_->setHidden(panel != Panel::Password);
}

void KibEditCardDetailViewController::setKeyValue(std::string key, std::string value) {
    // The first key wins: later calls change nothing, so the screen cannot switch fields halfway
    // and no second nation table is added.
    if (keyGiven_) return;
    keyGiven_ = true;
    key_ = std::move(key);
    value_ = std::move(value);
    rule_ = &ruleFor(key_);

    navigationItem().setTitle(rule_->field == Field::DepartAndPost ? "修改" : "修改" + key_);
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(
        KibSaveButton::make(this, &KibEditCardDetailViewController::didModifyButtonClicked));

    showPanel(rule_->panel);
    switch (rule_->panel) {
        case Panel::DepartAndPost: {
            const auto at = value_.find(kSeparator);
            // The value is split when it holds exactly one separator; with none or several, both
            // boxes are left empty. The separator takes 3 bytes, so if it is found at 6 the post
            // begins at 9.
            const bool two =
                at != std::string::npos && value_.find(kSeparator, at + 3) == std::string::npos;
            if (two) {
                departTextView_->setText(value_.substr(0, at));
                postTextView_->setText(value_.substr(at + 3));
            }
            break;
        }
        case Panel::Gender:
            // Male is the default: any value other than the localized "Female", an empty one
            // included, selects the male button, so one of the two is always selected.
            femaleButton_->setSelected(value_ == localized("Female"));
            maleButton_->setSelected(!femaleButton_->isSelected());
            break;
        case Panel::Nations: {
            const auto lists = NationXMLParser::shared()->getOutputDic();
            // Names and ids are parallel lists: the row picked by name is later used to look up
            // the id.
            nationNames_ = lists->at(NationXMLParser::kNamesKey);
            nationIds_ = lists->at(NationXMLParser::kIdsKey);
            // Marks the first row with the current nation's name. Without a match selectedIndex_
            // stays empty, and editedUser refuses to save until a row is tapped.
            for (std::size_t row = 0; row < nationNames_.size(); ++row) {
                if (nationNames_[row] == value_) {
                    selectedIndex_ = static_cast<long>(row);
                    break;
                }
            }
            nationTable_ = std::make_shared<platform::TableView>(view()->bounds());
            nationTable_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
            nationTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
                static_cast<platform::TableViewDataSource*>(this)));
            nationTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
                static_cast<platform::TableViewDelegate*>(this)));
            view()->addSubview(nationTable_);
            break;
        }
        case Panel::Password:
            break;
        case Panel::Text:
            editTextView_->becomeFirstResponder();
            break;
    }
    // Done for every panel, also where the text view is hidden; editedUser reads this text back
    // for the plain text fields.
    editTextView_->setText(value_);
    editTextView_->setKeyboardType(rule_->keyboard);
}

// Compares addresses to find the tapped button; selecting one deselects the other, and a second
// tap on the same button keeps it selected.
void KibEditCardDetailViewController::didGenderButtonClicked(platform::Button& sender) {
    maleButton_->setSelected(&sender == maleButton_.get());
    femaleButton_->setSelected(&sender == femaleButton_.get());
}

bool KibEditCardDetailViewController::textView(platform::TextView& view, platform::Utf16Range,
                                               const std::string& replacement) {
    // Deletions always pass, so a text at its limit can still be shortened; the other text views
    // and fields without a limit are not checked.
    if (replacement.empty() || &view != editTextView_.get() || !rule_ || rule_->limit == 0)
        return true;
    // Counts the text before the change: in the mobile field typing is accepted at 10 units and
    // refused at 11.
    return platform::Utf16::length(view.text()) < rule_->limit;
}

bool KibEditCardDetailViewController::textFieldShouldReturn(platform::TextField& field) {
    if (&field == currentPasswordTextField_.get()) {
        updatePasswordTextField_->becomeFirstResponder();
    } else if (&field == updatePasswordTextField_.get()) {
        // Return in the new password field works like the save button.
        didModifyButtonClicked();
    }
    return true;
}

// Checks the input and packs it into a user. Null means a check failed and its message is already
// on screen, so the caller has nothing to report.
std::shared_ptr<KibUser> KibEditCardDetailViewController::editedUser() {
    const std::string text = editTextView_->text();
    const auto length = platform::Utf16::length(text);
    // An empty number is allowed and clears the field; 1 to 10 units are refused.
    if (rule_->field == Field::MobilePhone && length != 0 && length < 11) {
        platform::StatusOverlay::showErrorWithStatus(localized("MobilePhoneNumberLengthIs11"));
        return nullptr;
    }
    // Exactly 15 or 18 units pass. Unlike the mobile number, an empty text is refused here, as its
    // length is 0.
    if (rule_->field == Field::IDNumber && length != 15 && length != 18) {
        platform::StatusOverlay::showErrorWithStatus(localized("IDNumberLengthIs18or15"));
        return nullptr;
    }
    if (rule_->field == Field::FamilyName && !selectedIndex_) {
        // Saving a nation needs a marked row: nothing is sent without one.
        platform::StatusOverlay::showErrorWithStatus(kNoNation);
        return nullptr;
    }
    // Starts from a new user and not from the stored one, so the update carries no other edited
    // fields.
    auto user = std::make_shared<KibUser>();
    const auto& userId = UserDefault::sharedUser()->userId();
    user->setUserId(userId.value_or(""));
    switch (rule_->field) {
        case Field::DepartAndPost:
            user->setPostName(postTextView_->text());
            user->setOrganizationName(departTextView_->text());
            break;
        case Field::CompanyName:
            user->setCompanyName(text);
            break;
        case Field::OfficePhone:
            user->setPhone(text);
            break;
        case Field::MobilePhone:
            user->setMobile(text);
            break;
        case Field::Email:
            user->setEmail(text);
            break;
        case Field::Gender:
            // Gender is sent as a number, 1 for male and 0 for female, although the value shown is
            // a word.
            user->setGender(maleButton_->isSelected() ? 1 : 0);
            break;
        case Field::FamilyName: {
            const auto row = static_cast<std::size_t>(*selectedIndex_);
            // The id is sent and not the name. A row beyond the end of the id list gives a null
            // value instead of reading outside it.
            user->setFamilyName(row < nationIds_.size() ? nationIds_[row] : nlohmann::json());
            break;
        }
        case Field::IDNumber:
            user->setIdNumber(text);
            break;
        // A password does not come this way, since didModifyButtonClicked sends it to
        // changePassword first.
        case Field::Password:
        case Field::Other:
            break;
    }
    return user;
}

// The one entry for saving, from the button and from the return key. It does nothing before a key
// was given, as there is no rule to save by.
void KibEditCardDetailViewController::didModifyButtonClicked() {
    if (!rule_) return;
    editTextView_->resignFirstResponder();
    if (rule_->field == Field::Password) return changePassword();
    if (auto user = editedUser()) updateUser(user);
}

void KibEditCardDetailViewController::changePassword() {
    auto running = KibPasswordChange::start(currentPasswordTextField_->text(),
                                            updatePasswordTextField_->text(),
                                            platform::WeakRef<TemplateViewController>(this));
    // No request means the change did not start; the keyboard then stays up for another try.
    if (!running) return;
    editPasswordRequest_ = running;
    updatePasswordTextField_->resignFirstResponder();
}

// Sends the edited user and shows a waiting overlay until an answer comes. updateFinished_ is
// cleared first, so leaving early lets viewWillDisappear take that overlay down.
void KibEditCardDetailViewController::updateUser(const std::shared_ptr<KibUser>& user) {
    platform::StatusOverlay::showWithStatus(localized("PleaseWaitting"));
    updateFinished_ = false;
    platform::WeakRef<KibEditCardDetailViewController> weakSelf(this);
    updateUserInfoRequest_ = KibHTTPEngine::sharedEngine()->updateUser(
        user,
        [weakSelf](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Must be set before the pop below: viewWillDisappear reads it and would otherwise
            // dismiss the overlay on the way out.
            self->updateFinished_ = true;
            // The delegate hears of the change before the pop, while this screen is still on the
            // navigation stack.
            if (auto delegate = self->delegate_.lock())
                delegate->editCardDetailViewControllerEditSuccess();
            if (auto* navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            platform::StatusOverlay::showSuccessWithStatus(localized("ModifiedSuccessfully"));
        },
        [](const OrvRequestError& error) {
            // A failure keeps the screen and its input, so the user can try again; an error
            // without a message shows an empty text.
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibEditCardDetailViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    // Asks for the keyboard again now that the view is on screen; setKeyValue may have asked
    // before it was.
    if (rule_ && rule_->panel == Panel::Text) editTextView_->becomeFirstResponder();
}

void KibEditCardDetailViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (!updateFinished_) platform::StatusOverlay::dismiss();
    // The handle is weak, so a request that is already gone is skipped; one still running is
    // cancelled, as its result would have no screen to return to.
    if (auto running = updateUserInfoRequest_.lock()) running->cancel();
    // A password change that went out runs to its end: the server may hold the new password
    // already, and the keychain must follow it.
    if (!editPasswordRequest_.expired()) platform::StatusOverlay::dismiss();
}

long KibEditCardDetailViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    // Zero until setKeyValue has loaded the nations.
    return static_cast<long>(nationNames_.size());
}

std::shared_ptr<platform::TableViewCell>
KibEditCardDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kNationCellId);
    // Font and colour are set once per cell, while the text and checkmark below are set every
    // time, as a reused cell still carries those of another row.
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kNationCellId);
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(17));
        cell->textLabel()->setTextColor(platform::Color::colorWithWhite(0.196));
    }
    const auto row = static_cast<std::size_t>(path.row);
    cell->textLabel()->setText(
        row < nationNames_.size() ? platform::Json::text(nationNames_[row]).value_or("") : "");
    // An empty selectedIndex_ equals no row, so no checkmark shows until a nation is known or
    // tapped.
    cell->setAccessoryType(selectedIndex_ == path.row
                               ? platform::TableViewCellAccessoryType::Checkmark
                               : platform::TableViewCellAccessoryType::None);
    return cell;
}

void KibEditCardDetailViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    // The tap just marks the row, and nothing is sent before the save button. The reload moves the
    // checkmark, since it redraws both the old and the new row.
    selectedIndex_ = path.row;
    table.reloadData();
    table.deselectRowAtIndexPath(path, true);
}
