/*
 * Shows one member as a header, a table of six rows and an introduction, stacked in a scroll view.
 * setUser stores the record and requests the full one; the answer fills the header from the record
 * given, replaces user_ with the one received, and calls initData. initData builds the rows and
 * their total height, and resetFrameOfViews then places the parts from top to bottom. The views
 * come from viewDidLoad and must exist by the time an answer arrives.
 */
#include "app/people/alumni/KibAlumniDetailViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

namespace {

constexpr double kHeaderHeight = 100;
// Used both to measure the introduction and to size its label; the two must agree or the text
// would wrap differently from its measured height.
constexpr double kIntroductionWidth = 280;

std::string alumniDetailPageText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

KibAlumniDetailViewController::KibAlumniDetailViewController() = default;
KibAlumniDetailViewController::~KibAlumniDetailViewController() = default;

// "%" is escaped as well, so text that already holds an escape is taken literally: "a&b" becomes
// "a%26b", and "a%26b" becomes "a%2526b".
std::string KibAlumniDetailViewController::mailAddress(const std::string& address) {
    return "mailto://" +
           platform::URLEscaping::escape(
               address, platform::PercentEscapeSet::queryAllowed().escaping("?&=#/:;+,%"));
}

void KibAlumniDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    buildViews();
}

// Builds the view tree with no member data. The table and introduction panels start with no height
// and get their real size in resetFrameOfViews.
void KibAlumniDetailViewController::buildViews() {
    KibPageFit::standBelowBars(*view());
    const auto screen = platform::Screen::mainScreen().bounds();
    scrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    KibPageFit::fills(*scrollView_);
    view()->addSubview(scrollView_);
    outlineView_ = std::make_shared<platform::View>(Rect(0, 0, screen.width(), kHeaderHeight));
    headImageView_ = std::make_shared<platform::ImageView>(Rect(15, 20, 60, 60));
    nameLabel_ = std::make_shared<platform::Label>(Rect(90, 25, 200, 22));
    nameLabel_->setFont(platform::Font::boldSystemFontOfSize(17));
    roleLabel_ = std::make_shared<platform::Label>(Rect(90, 52, 200, 20));
    roleLabel_->setFont(platform::Font::systemFontOfSize(14));
    for (const auto& part : {std::static_pointer_cast<platform::View>(headImageView_),
                             std::static_pointer_cast<platform::View>(nameLabel_),
                             std::static_pointer_cast<platform::View>(roleLabel_)}) {
        outlineView_->addSubview(part);
    }
    scrollView_->addSubview(outlineView_);
    detailView_ = std::make_shared<platform::View>(Rect(0, kHeaderHeight, screen.width(), 0));
    table_ = std::make_shared<platform::TableView>(Rect(0, 0, screen.width(), 0));
    // The table is made as tall as its rows, so the outer scroll view does all the scrolling and
    // the page moves as one.
    table_->setScrollEnabled(false);
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->registerClass<KibPersonDetailCell>(KibPersonDetailCell::kIdentifier);
    detailView_->addSubview(table_);
    scrollView_->addSubview(detailView_);
    introductionView_ = std::make_shared<platform::View>(Rect(0, kHeaderHeight, screen.width(), 0));
    introductionLabel_ = std::make_shared<platform::Label>(Rect(20, 35, kIntroductionWidth, 0));
    introductionLabel_->setFont(platform::Font::systemFontOfSize(15));
    // Zero lifts the limit on lines, so a long introduction wraps instead of being cut off.
    introductionLabel_->setNumberOfLines(0);
    introductionView_->addSubview(introductionLabel_);
    scrollView_->addSubview(introductionView_);
}

// Drops the cached avatar first, so that the load after the answer does not show an outdated
// picture. The key is built by the same Utility call as the address loaded later; if the two
// differed, the old image would stay.
void KibAlumniDetailViewController::setUser(std::shared_ptr<KibUser> user) {
    if (user) {
        platform::ImageCache::sharedImageCache().removeImageForKey(
            Utility::iconUrlWithString(alumniDetailPageText(user->iconUrl())), true);
    }
    // Must come before the request, which reads the member from user_.
    user_ = std::move(user);
    getUserDetailRequest();
}

void KibAlumniDetailViewController::getUserDetailRequest() {
    if (!user_) return;
    // Keeps the record as it was at the time of the request, since user_ is replaced below before
    // the page is done with the answer.
    const auto given = user_;
    // The answer may come after the page is closed; the weak reference lets both callbacks stop
    // there.
    platform::WeakRef<KibAlumniDetailViewController> weakSelf(this);
    getUserDetail_ = KibHTTPEngine::sharedEngine()->getUserDetailWithUserId(
        platform::Json::text(given->userId()), std::nullopt,
        [weakSelf, given](const std::shared_ptr<KibUser>& received) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
            platform::ImageView_WebCache::setImageWithURL(
                *self->headImageView_,
                Utility::iconUrlWithString(alumniDetailPageText(given->iconUrl())),
                platform::Image::imageNamed(kPlaceholder));
            // The header keeps the record the page was given.
            self->nameLabel_->setText(alumniDetailPageText(given->name()));
            self->roleLabel_->setText(alumniDetailPageText(given->roleName()));
            platform::StatusOverlay::dismiss();
            // resetUser only swaps the record, whereas setUser would send the request again and
            // loop. Without a received record the rows are built from the one already held.
            if (received) self->resetUser(received);
            self->initData();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Only a network failure puts up the error view, whose reload repeats this request;
            // any other error takes it down. The rows are left as they were in both cases.
            if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
                self->showNetworkErrorWithFrame(self->view()->frame());
            } else {
                self->hideNetworkErrorView();
            }
        });
}

// Needs user_ to be set and the views to be built. The order matters: the texts and the height sum
// come first, because resetFrameOfViews measures with them, and the table reloads last at its
// final size.
void KibAlumniDetailViewController::initData() {
    const auto& u = *user_;
    // The order here is the order on screen, and kMailRow (5) must stay the index of the e-mail
    // entry. Moving a row means changing that constant too. Missing values become empty text, so
    // there are always six rows.
    infoArray_ = {{"公司", alumniDetailPageText(u.companyName())},
                  {"部门", alumniDetailPageText(u.organizationName())},
                  {"岗位（职称）", alumniDetailPageText(u.postName())},
                  {"办公电话", alumniDetailPageText(u.phone())},
                  {KibPersonDetailCell::kMobileTitle, alumniDetailPageText(u.mobile())},
                  {"电子邮件", alumniDetailPageText(u.email())}};
    introductionLabel_->setText(alumniDetailPageText(u.intro()));
    // Starts at 1, so the table is one point taller than its rows: six heights adding up to 264
    // would give 265.
    tableHeight_ = 1;
    for (const auto& [title, info] : infoArray_) {
        tableHeight_ += KibPersonDetailCell::heightFor(title, info);
    }
    resetFrameOfViews();
    table_->reloadData();
}

// Stacks the panels from tableHeight_ and the introduction's text. With a table height of 265 and
// a text height of 40, the introduction starts at 100 + 265 = 365, is 40 + 35 + 30 = 105 tall, and
// the content ends at 470.
void KibAlumniDetailViewController::resetFrameOfViews() {
    const auto panel = detailView_->frame();
    detailView_->setFrame(Rect(panel.minX(), panel.minY(), panel.width(), tableHeight_));
    table_->setFrame(Rect(0, 0, panel.width(), tableHeight_));
    // The font must match the one buildViews gave the label, or the measured height would not fit
    // the text.
    const auto introduction = platform::TextMeasurer::sizeOfText(
        introductionLabel_->text(), platform::Font::systemFontOfSize(15), {kIntroductionWidth, 0});
    const auto label = introductionLabel_->frame();
    introductionLabel_->setFrame(
        Rect(label.minX(), label.minY(), kIntroductionWidth, introduction.height));
    // Read after the detail panel has been resized above; earlier it would still give the old
    // height.
    const double y = outlineView_->frame().height() + detailView_->frame().height();
    // 35 is the label's top offset inside the panel, and 30 is the space left under the text.
    const double height = introduction.height + 35 + 30;
    introductionView_->setFrame(Rect(0, y, introductionView_->frame().width(), height));
    scrollView_->setContentSize({platform::Screen::mainScreen().bounds().width(), y + height});
}

// Reads the current record, so after an answer it gives the received number; without a member or a
// number it is empty.
std::string KibAlumniDetailViewController::mobile() const {
    return user_ ? alumniDetailPageText(user_->mobile()) : "";
}

// Called through the cell delegate interface, as is sendMessage; the two differ only in the scheme
// put before the number.
void KibAlumniDetailViewController::callMobilePhone() {
    platform::Application::sharedApplication().openURL(
        WyxAlumniDetailViewController::phoneAddress("tel://", mobile()));
}

void KibAlumniDetailViewController::sendMessage() {
    platform::Application::sharedApplication().openURL(
        WyxAlumniDetailViewController::phoneAddress("sms://", mobile()));
}

long KibAlumniDetailViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    // Zero until initData has first run, so the table starts out empty.
    return static_cast<long>(infoArray_.size());
}

std::shared_ptr<platform::TableViewCell>
KibAlumniDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibPersonDetailCell>(
        table.dequeueReusableCellWithIdentifier(KibPersonDetailCell::kIdentifier));
    if (!cell) return nullptr;
    // Set on each use because a cell may be new or reused. The cast picks the delegate base of
    // this object, and the weak reference keeps a cell from holding the page alive.
    cell->setDelegate(
        platform::WeakRef<PersonDetailCellDelegate>(static_cast<PersonDetailCellDelegate*>(this)));
    // at() throws for a row outside the list rather than reading past its end.
    const auto& [title, info] = infoArray_.at(static_cast<std::size_t>(path.row));
    cell->setTitle(title, info);
    return cell;
}

std::optional<double> KibAlumniDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& [title, info] = infoArray_.at(static_cast<std::size_t>(path.row));
    // The same calculation that initData adds up, so the rows fill the table's fixed height.
    return KibPersonDetailCell::heightFor(title, info);
}

void KibAlumniDetailViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                      platform::IndexPath path) {
    // Only the e-mail row reacts to a tap on the row itself; calls and messages come through the
    // delegate methods.
    if (path.row != kMailRow) return;
    platform::Application::sharedApplication().openURL(
        mailAddress(infoArray_.at(static_cast<std::size_t>(path.row)).second));
}
