/*
 * Shows the signed-in user's card as a grouped table and turns taps into a change of avatar or the
 * editing of one field. A fetched user passes through setUser, which rebuilds the title and value
 * arrays behind sections 1 and 2 and writes the names behind section 0 into the shared
 * UserDefault, then reloads the table. A field saved in the editor comes back as a delegate call
 * that fetches the user again. A picked photo is shrunk in its own file, then uploaded, and the
 * stored icon URL that results redraws the avatar row through an observer.
 */
#include "app/people/card/KibEditCardViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebImageManager.h"

namespace {

// The order is shared with editableValues_ in buildArrays, where titles and values are paired by
// index alone. The localized forms also serve as the keys handed to the editor, so a new entry
// needs a value there and a rule in the editor.
constexpr const char* kEditableKeys[] = {"CompanyName", "OfficePhone", "MobilePhone", "Email",
                                         "Gender"};
// Paired by index with uneditableValues_. The first two rows still open the editor; only index 2,
// the account name, is inert, and the cell and tap code test for it by that number, so reordering
// means changing both.
constexpr const char* kUneditableKeys[] = {"FamilyName", "IDNumber", "AccountName"};
constexpr const char* kAvatarSheetTitle = "修改头像";
constexpr const char* kBusyText = "请稍后...";

std::string editCardPageLocalized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

// A value with no text form becomes an empty string, so a row can be built even from a user with
// nothing filled in.
std::string editCardPageTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::string stored(const UserDefault::Text& text) {
    return text.value_or("");
}

// The caller's shared pointer owns the cell and the returned reference is just a shorthand to it,
// so the pointer must outlive the reference. Fonts and colours are set once, when no cell can be
// reused.
platform::TableViewCell& valueCell(platform::TableView& table,
                                   std::shared_ptr<platform::TableViewCell>& cell,
                                   const char* identifier) {
    cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         identifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(platform::Color::whiteColor());
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(17));
        cell->textLabel()->setTextColor(platform::Color::colorWithWhite(0.196));
        cell->detailTextLabel()->setFont(platform::Font::systemFontOfSize(15));
        cell->detailTextLabel()->setTextColor(platform::Color::colorWithWhite(0.467));
    }
    // Set on reused cells too: the account name row removes its arrow, and its cell may come back
    // for another row with the same identifier.
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return *cell;
}

}  // namespace

// Null counts as female, as does 0; 1 is male. Another number, such as 2, gives an empty string,
// so the row shows its title with no value.
std::string KibEditCardViewController::genderText(const nlohmann::json& gender) {
    if (gender.is_null()) return editCardPageLocalized("Female");
    const auto number = platform::Json::integer(gender);
    if (number == 1) return editCardPageLocalized("Male");
    if (number == 0) return editCardPageLocalized("Female");
    return "";
}

void KibEditCardViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(editCardPageLocalized("EditCard"));
    setLeftBarButtonBack();
    // Runs before the table exists and before a user is fetched, so the first display already has
    // its titles and row counts.
    buildArrays();
    KibPageFit::standBelowBars(*view());
    cardTable_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    KibPageFit::fills(*cardTable_);
    cardTable_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    cardTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    cardTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    view()->addSubview(cardTable_);
    getUserInfo();
    // Storing a new icon URL redraws just the avatar row, which is how a finished upload reaches
    // the screen. The table must be built before this point, since the callback uses it.
    UserDefault::sharedUser()->iconUrlObservable().observe(
        platform::sharedFrom(this), [this](const auto&, const auto&) {
            cardTable_->reloadRowsAtIndexPaths({{0, 0}}, platform::TableViewRowAnimation::None);
        });
}

// Clears and refills titles and values together, so sections 1 and 2 hold 5 and 3 of each and a
// row index fits both. Index 1, for example, pairs the "OfficePhone" title with phone(), and index
// 2 pairs "MobilePhone" with mobile().
void KibEditCardViewController::buildArrays() {
    // Stands in while user_ is null. It is a named local because the reference below may refer to
    // it until the function ends.
    const KibUser empty;
    const KibUser& user = user_ ? *user_ : empty;
    editableTitles_.clear();
    uneditableTitles_.clear();
    for (const auto* key : kEditableKeys) editableTitles_.push_back(editCardPageLocalized(key));
    for (const auto* key : kUneditableKeys) uneditableTitles_.push_back(editCardPageLocalized(key));
    editableValues_ = {editCardPageTextOf(user.companyName()), editCardPageTextOf(user.phone()),
                       editCardPageTextOf(user.mobile()), editCardPageTextOf(user.email()),
                       genderText(user.gender())};
    uneditableValues_ = {editCardPageTextOf(user.familyName()), editCardPageTextOf(user.idNumber()),
                         editCardPageTextOf(user.loginName())};
}

// The reply holds the page weakly, so one arriving after the page is gone is dropped. No failure
// handler is given, which leaves the rows as they were.
void KibEditCardViewController::getUserInfo() {
    platform::WeakRef<KibEditCardViewController> weakSelf(this);
    getUserDetailRequest_ = KibHTTPEngine::sharedEngine()->getUserDetailWithUserId(
        UserDefault::sharedUser()->userId(), std::string(),
        [weakSelf](const std::shared_ptr<KibUser>& user) {
            if (auto self = weakSelf.lock()) self->setUser(user);
        },
        nullptr);
}

// A null user blanks the values in sections 1 and 2 but leaves the stored names alone. The arrays
// and the store must both be updated before the reload, because the cells read from both.
void KibEditCardViewController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    buildArrays();
    if (user_) {
        auto store = UserDefault::sharedUser();
        store->setOrganizationName(platform::Json::text(user_->organizationName()));
        store->setPostName(platform::Json::text(user_->postName()));
        store->setRealName(platform::Json::text(user_->name()));
        store->setContactFrom(*user_);
    }
    cardTable_->reloadData();
}

// Also runs when an editor is pushed over this page, so a fetch or upload still going is cancelled
// then as well.
void KibEditCardViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (auto running = updateUserIconRequest_.lock()) running->cancel();
    if (auto running = getUserDetailRequest_.lock()) running->cancel();
}

// Fetches the whole user again instead of patching one row, so the arrays and the stored names
// both follow the saved record.
void KibEditCardViewController::editCardDetailViewControllerEditSuccess() {
    getUserInfo();
}

long KibEditCardViewController::numberOfSectionsInTableView(platform::TableView&) {
    return 3;
}

long KibEditCardViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                long section) {
    if (section == 0) return 2;
    return section == 1 ? static_cast<long>(editableTitles_.size())
                        : static_cast<long>(uneditableTitles_.size());
}

// Section 0 is drawn from UserDefault and can show names before the fetch replies; the other
// sections are drawn from the arrays.
std::shared_ptr<platform::TableViewCell> KibEditCardViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    std::shared_ptr<platform::TableViewCell> cell;
    auto store = UserDefault::sharedUser();
    if (path.section == 0 && path.row == 0) {
        auto& avatar = valueCell(table, cell, "cardCell");
        const auto icon = store->iconUrl();
        // With no filter, pictures are cached under their plain URL, the same key
        // updateUserIconWithPath uses to remove the old avatar. The manager is shared, so this
        // holds beyond this table.
        platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
        const auto placeholder = platform::Image::imageNamed("default_photo_man");
        if (icon && !icon->empty()) {
            platform::ImageView_WebCache::setImageWithURL(
                *avatar.imageView(), Utility::iconUrlWithString(*icon), placeholder);
        } else {
            // A reused cell may still be loading an earlier picture, which would replace the
            // placeholder when it arrived.
            platform::ImageView_WebCache::cancelCurrentImageLoad(*avatar.imageView());
            avatar.imageView()->setImage(placeholder);
        }
        avatar.textLabel()->setText(stored(store->realName()));
        avatar.detailTextLabel()->setText("");
    } else if (path.section == 0) {
        auto& post = valueCell(table, cell, "postCell");
        post.textLabel()->setText(stored(store->organizationName()));
        post.detailTextLabel()->setText(stored(store->postName()));
    } else {
        const bool editable = path.section == 1;
        const auto& titles = editable ? editableTitles_ : uneditableTitles_;
        const auto& values = editable ? editableValues_ : uneditableValues_;
        const auto row = static_cast<std::size_t>(path.row);
        auto& field = valueCell(table, cell, editable ? "editableCell" : "uneditableCell");
        field.textLabel()->setText(row < titles.size() ? titles[row] : "");
        field.detailTextLabel()->setText(row < values.size() ? values[row] : "");
        // No arrow on the account name, matching the tap handler, which ignores this row.
        if (!editable && row == 2)
            field.setAccessoryType(platform::TableViewCellAccessoryType::None);
    }
    return cell;
}

std::optional<double> KibEditCardViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == 0) return path.row == 0 ? 70 : 50;
    return 44;
}

// The 30 points for section 2 match the height of the titled view built below; the other sections
// get an empty 20-point gap.
std::optional<double> KibEditCardViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    return section == 2 ? 30 : 20;
}

std::shared_ptr<platform::View> KibEditCardViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    if (section != 2) return nullptr;
    const double width = platform::Screen::mainScreen().bounds().width();
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, 30});
    header->setBackgroundColor(platform::Color::clearColor());
    auto label = std::make_shared<platform::Label>(platform::Rect{10, 10, 300, 20});
    label->setFont(platform::Font::systemFontOfSize(13));
    label->setTextColor(platform::Color::colorWithWhite(0.467));
    label->setText(editCardPageLocalized("SecurityInfo"));
    header->addSubview(label);
    return header;
}

void KibEditCardViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto store = UserDefault::sharedUser();
    if (path.section == 0 && path.row == 0) {
        auto sheet = std::make_shared<platform::ActionSheet>(
            kAvatarSheetTitle,
            platform::WeakRef<platform::ActionSheetDelegate>(
                static_cast<platform::ActionSheetDelegate*>(this)),
            std::string("取消"), std::nullopt, std::vector<std::string>{"拍照", "从相册中选取"});
        sheet->showInView(view().get());
        return;
    }
    if (path.section == 0) {
        // Both texts travel in one value, joined by the editor's own separator: "Sales" and
        // "Manager" become "Sales|_|Manager". A missing text leaves its side empty, so with
        // neither stored the value is just "|_|".
        openEditor(KibEditCardDetailViewController::kDepartAndPost,
                   stored(store->organizationName()) + KibEditCardDetailViewController::kSeparator +
                       stored(store->postName()));
        return;
    }
    const bool editable = path.section == 1;
    const auto row = static_cast<std::size_t>(path.row);
    if (!editable && row == 2) return;
    const auto& titles = editable ? editableTitles_ : uneditableTitles_;
    const auto& values = editable ? editableValues_ : uneditableValues_;
    if (row >= titles.size()) return;
    // The localized title is the key by which the editor finds its rule, so it must come from the
    // same localized string. Checking the row against titles covers values too, as buildArrays
    // gives them equal lengths.
    openEditor(titles[row], values[row]);
}

// The key and value are set before the push, so the editor has its panel chosen when it appears.
// Without a navigation controller the editor is released on return and nothing is shown.
void KibEditCardViewController::openEditor(const std::string& key, const std::string& value) {
    auto editor = platform::make<KibEditCardDetailViewController>();
    editor->setKeyValue(key, value);
    editor->setDelegate(platform::WeakRef<KibEditCardDetailViewControllerDelegate>(
        static_cast<KibEditCardDetailViewControllerDelegate*>(this)));
    editor->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}

// The first button after cancel means the camera and whatever else is left means the library, so
// this depends on the order of the titles given to the sheet.
void KibEditCardViewController::actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet,
                                                                 long index) {
    if (index == sheet.cancelButtonIndex()) return;
    const auto first = sheet.firstOtherButtonIndex();
    pickImageWithSourceType(index == first
                                ? platform::ImagePickerControllerSourceType::Camera
                                : platform::ImagePickerControllerSourceType::PhotoLibrary,
                            true);
}

// Fills the whole target size without keeping proportions: a 400 by 200 photo drawn into a square
// is squeezed to half its width relative to its height. A null image or a failed context gives
// null.
std::shared_ptr<const platform::Image> KibEditCardViewController::scalImage(
    const std::shared_ptr<const platform::Image>& image, platform::Size size) {
    if (!image) return nullptr;
    // A context of its own, not the main thread's current one: this runs on a background queue.
    const auto context = platform::GraphicsContext::makeBitmapContext(size, 1.0);
    if (!context) return nullptr;
    context->drawImageInRect(image, {0, 0, size.width, size.height});
    return context->makeImage();
}

// Replaces the photo at the path with its scaled JPEG, so the upload can use the same path. False
// means nothing usable was encoded or the write failed. It runs on a background queue and touches
// no page state.
bool KibEditCardViewController::writeAvatar(const std::string& path) {
    const auto scaled =
        scalImage(platform::Image::imageWithContentsOfFile(path), {kAvatarSide, kAvatarSide});
    const auto bytes = platform::ImageJPEGRepresentation(scaled, 1.0);
    return bytes && platform::FileManager::writeFile(path, *bytes);
}

void KibEditCardViewController::pickedImageWithImagePath(const std::string& path) {
    // Decoded, drawn and encoded off the main thread; the file keeps the photo meanwhile.
    platform::WeakRef<KibEditCardViewController> weakSelf(this);
    // The worker takes just a copy of the path, and the page is reached weakly back on the main
    // thread. If the page is gone or the write failed, no upload starts.
    platform::WorkQueue::global().asyncThenMain([path] { return writeAvatar(path); },
                                                [weakSelf, path](bool written) {
                                                    auto self = weakSelf.lock();
                                                    if (self && written)
                                                        self->updateUserIconWithPath(path);
                                                });
}

// The busy overlay stays up until one of the two handlers dismisses it. Neither handler captures
// the page; they work on shared objects alone, and the avatar row follows through the observer set
// in viewDidLoad.
void KibEditCardViewController::updateUserIconWithPath(const std::string& path) {
    platform::StatusOverlay::showWithStatus(kBusyText);
    updateUserIconRequest_ = KibHTTPEngine::sharedEngine()->updateUserIconWithPath(
        path,
        [](const nlohmann::json& reply) {
            // Only a reply that names the new picture replaces the old one: anything else keeps
            // the avatar the user has.
            const auto* middle =
                reply.is_object() ? platform::Json::member(reply, "middle") : nullptr;
            // Dismissed before the reply is checked, so a reply without a usable "middle" also
            // frees the screen.
            platform::StatusOverlay::dismiss();
            if (!middle || !middle->is_string() || middle->get<std::string>().empty()) return;
            auto store = UserDefault::sharedUser();
            // Must come before setIconUrl: the key is built from the old URL, and storing the new
            // one can redraw the row at once. If both URLs were equal, a picture left in the cache
            // would hide the new one.
            platform::ImageCache::sharedImageCache().removeImageForKey(
                Utility::iconUrlWithString(store->iconUrl().value_or("")));
            store->setIconUrl(middle->get<std::string>());
        },
        [](const OrvRequestError&) { platform::StatusOverlay::dismiss(); });
}
