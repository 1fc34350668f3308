/*
 * Loads one class's details by id, shows them in a five-section table and offers a bar for
 * enrolling or withdrawing. viewDidLoad schedules getData, whose reply goes through didLoad into
 * detailModel_; showData then derives the content rows, the bar and the table from that model. The
 * table callbacks read detailModel_ and dataArray_ without checks, which holds because the table
 * is first created after a model has been stored. Enrolling pushes a confirmation page, while
 * withdrawing asks first, sends the request and then returns to the origin page. Callbacks that
 * may outlive the page hold it weakly.
 */
#include "app/enrolment/SignupDetailViewController.h"

#include "app/enrolment/WyxRevSignUpConfirmController.h"
#include "app/enrolment/cells/SignupCompanyTableViewCell.h"
#include "app/enrolment/cells/SignupContactTableViewCell.h"
#include "app/enrolment/cells/SignupInfoTableViewCell.h"
#include "app/enrolment/cells/SignupPriceTableViewCell.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kSignupDetailPageLoadDelay = 0.01;
constexpr double kGoBackDelay = 1.0;
constexpr double kSubmitWidth = 90;
constexpr double kFooter = 10;
// Leaves no visible gap for a header or footer while still being a positive height.
constexpr double kNoHeight = 0.01;

// The values are the table's section numbers, so their order is the order on screen. kSections
// must stay last: it is 5 because five names precede it, and it is returned as the section count.
enum Section : long { kCompany = 0, kInfo, kPrice, kContent, kContact, kSections };

// Reads a number that the model carries as text. Missing text is passed on as an empty string, and
// whatever yields no integer becomes 0, so "2" gives 2 and an unreadable status counts as 0, which
// barButton treats as open for enrolment.
long integerOf(const std::optional<std::string>& text) {
    return static_cast<long>(
        platform::Json::integer(nlohmann::json(text.value_or(""))).value_or(0));
}

}  // namespace

// Chooses the bar in order: no bar if the opener did not ask for one or the role is an
// administrator's, then Submit or Cancel by status. Status 0 gives Submit for any other role;
// status 2 gives Submit without a role and Cancel with one; status 1 gives Cancel.
SignupDetailViewController::BarButton SignupDetailViewController::barButton(
    const SignupDetailModel& model, bool showSignupButton) {
    if (!showSignupButton || KibUser::isAdmin(integerOf(model.userRoleCode()))) {
        return BarButton::None;
    }
    const long status = integerOf(model.trainStatus());
    // Tests the text itself, since integerOf would turn both a missing role and the role "0" into
    // 0.
    const bool noRole = model.userRoleCode().value_or("").empty();
    return status == 0 || (status == 2 && noRole) ? BarButton::Submit : BarButton::Cancel;
}

// Builds the rows in display order, with one row per text even when the class lacks it, so the
// content section has a fixed length. The fallback replaces absent values only; a text that is
// present but empty stays empty.
std::vector<QptKeyValueModel> SignupDetailViewController::contentRows(
    const SignupDetailModel& model) {
    const auto row = [](const char* key, const std::optional<std::string>& value) {
        return QptKeyValueModel{key, value.value_or(kNothing)};
    };
    return {row("培训对象：", model.trainObject()), row("培训目的：", model.trainPurpose()),
            row("培训内容：", model.trainContent()), row("相关要求：", model.trainClaim()),
            row("培训说明：", model.trainExplain())};
}

void SignupDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    platform::WeakRef<SignupDetailViewController> weakSelf(this);
    // Starts the request from a later turn of the main loop, so classId_ is read then and not
    // during viewDidLoad. The weak reference turns the task into a no-op if the page has gone by
    // that time.
    platform::RunLoop::main().postAfter(kSignupDetailPageLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->getData();
    });
}

void SignupDetailViewController::getData() {
    platform::StatusOverlay::showWithStatus(kLoadingText);
    platform::WeakRef<SignupDetailViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getSignupDetail(
        classId_,
        [weakSelf](const KibPayload::Answer& reply) {
            // The overlay is dismissed before the page is looked up: it does not belong to the
            // page, and would stay on screen if the page had been closed while the request ran.
            platform::StatusOverlay::dismiss();
            if (auto self = weakSelf.lock()) self->didLoad(reply);
        },
        [](const OrvRequestError& error) {
            // Needs no page reference, since the message replaces the loading text on the shared
            // overlay.
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// Accepts a reply only if it is an object with a trainId; null, a list or an object without that
// key is reported as no such class.
void SignupDetailViewController::didLoad(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_object() || !reply->contains("trainId")) {
        platform::StatusOverlay::showErrorWithStatus(kNoClassText);
        return;
    }
    auto mapped = platform::JsonModelMapper::map<SignupDetailModel>(*reply);
    // Both conditions matter, because a mapping can give a value and still report errors, and such
    // a partial model is rejected too. The log names the first failing key; with no errors listed
    // the value itself must be missing, hence the other text. detailModel_ is left as it was.
    if (!mapped.value || !mapped.error.empty()) {
        KIB_LOG_ERROR("enrolment details do not map: " + (mapped.error.empty()
                                                              ? std::string("no dictionary")
                                                              : mapped.error.front().key));
        return;
    }
    detailModel_ = mapped.value;
    showData();
}

// Can run again after a reload: the bar is rebuilt because its button may change with the class
// status, while the table is kept and only reloaded. The rows are replaced before reloadData,
// since the callbacks index dataArray_.
void SignupDetailViewController::showData() {
    if (!detailModel_) return;
    dataArray_ = contentRows(*detailModel_);
    if (bottomView_) bottomView_->removeFromSuperview();
    // makeBar leaves the field alone when no bar is due, so without this reset the old bar's
    // height would still be taken off the table below.
    bottomView_.reset();
    makeBar(barButton(*detailModel_, showSignupButton_));
    makeTable();
    const auto bounds = view()->bounds();
    const double bottom = bottomView_ ? kBarHeight : 0;
    // The table gets what the bar leaves: a view 600 high gives 544 with the bar and 600 without.
    // The lower limit of 0 keeps a view shorter than the bar from producing a negative height.
    tableView_->setFrame({0, 0, bounds.width(), std::max(0.0, bounds.height() - bottom)});
    tableView_->reloadData();
}

// Creates the bar with one button, or nothing for None, in which case bottomView_ stays null and
// showData gives the table the full height.
void SignupDetailViewController::makeBar(BarButton button) {
    if (button == BarButton::None) return;
    const auto bounds = view()->bounds();
    // Only the top border shows: the others sit just outside the screen.
    bottomView_ = std::make_shared<platform::View>(
        platform::Rect{-0.5, bounds.height() - kBarHeight, bounds.width() + 1, kBarHeight + 0.5});
    bottomView_->setBackgroundColor(platform::Color::colorWithWhite(0.97));
    bottomView_->layer().setBorderWidth(0.5);
    bottomView_->layer().setBorderColor(platform::Color::colorWithWhite(0.81));
    // Keeps the bar at the lower edge and as wide as the page when the view is resized.
    bottomView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                                     platform::autoresizing::FlexibleWidth);
    auto action = platform::Button::buttonWithType(platform::ButtonType::Custom);
    if (button == BarButton::Submit) {
        // Frames are relative to the bar, which starts half a point left of the view. With a width
        // of 320 the button begins at 230.5 in the bar, which is 230 in the view, and ends exactly
        // at the right edge.
        action->setFrame({bounds.width() + 0.5 - kSubmitWidth, 0, kSubmitWidth, kBarHeight});
        action->setTitle(kSubmitTitle, platform::control_state::Normal);
        action->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
        action->setBackgroundColor(platform::Color::fromRGB255(59, 168, 245));
        action->addTarget(this, &SignupDetailViewController::submitSignup,
                          platform::control_events::TouchUpInside);
    } else {
        // The extra half point undoes the bar's offset, leaving a margin of 20 on each side of the
        // view. Vertically (56 - 41) / 2 gives 7.5 above and below the button.
        action->setFrame({20.5, (kBarHeight - 41) / 2, bounds.width() - 40, 41});
        action->setTitle(kCancelTitle, platform::control_state::Normal);
        action->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
        action->setBackgroundColor(platform::Color::whiteColor());
        action->layer().setCornerRadius(5);
        action->layer().setBorderWidth(0.5);
        action->layer().setBorderColor(platform::Color::lightGrayColor());
        action->addTarget(this, &SignupDetailViewController::cancelSignup,
                          platform::control_events::TouchUpInside);
    }
    bottomView_->addSubview(action);
    view()->addSubview(bottomView_);
}

// Builds the table once and returns early on later calls. Its frame is empty here because showData
// sets it after the bar is known.
void SignupDetailViewController::makeTable() {
    if (tableView_) return;
    tableView_ =
        std::make_shared<platform::TableView>(platform::Rect{}, platform::TableViewStyle::Grouped);
    tableView_->setEstimatedRowHeight(44);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    // Each identifier is tied to the class that the cell method later casts to, so a new kind of
    // cell has to be registered here before it is dequeued.
    tableView_->registerClass<SignupCompanyTableViewCell>(SignupCompanyTableViewCell::kIdentifier);
    tableView_->registerClass<SignupInfoTableViewCell>(SignupInfoTableViewCell::kIdentifier);
    tableView_->registerClass<SignupPriceTableViewCell>(SignupPriceTableViewCell::kIdentifier);
    tableView_->registerClass<SignupContentTableViewCell>(SignupContentTableViewCell::kIdentifier);
    tableView_->registerClass<SignupContactTableViewCell>(SignupContactTableViewCell::kIdentifier);
    // The page owns the table, so the table refers back weakly; a strong reference would keep both
    // alive forever. The casts choose which of the page's base classes is meant.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    // Placed at the bottom of the view stack, because the bar has already been added and must stay
    // in front.
    view()->insertSubview(tableView_, 0);
}

long SignupDetailViewController::numberOfSectionsInTableView(platform::TableView&) {
    return kSections;
}

long SignupDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                 long section) {
    // Only the content section varies with the data; the other four have one row each.
    return section == kContent ? static_cast<long>(dataArray_.size()) : 1;
}

std::shared_ptr<platform::TableViewCell>
SignupDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    // The casts are unchecked and depend on the registrations in makeTable. Cells are reused, so
    // each case writes its text or model again, including the fallback when the class has no
    // value.
    switch (path.section) {
        case kCompany: {
            auto cell = std::static_pointer_cast<SignupCompanyTableViewCell>(
                table.dequeueReusableCellWithIdentifier(SignupCompanyTableViewCell::kIdentifier));
            cell->label()->setText("主办单位：" + detailModel_->trainOrganizers().value_or(""));
            return cell;
        }
        case kInfo: {
            auto cell = std::static_pointer_cast<SignupInfoTableViewCell>(
                table.dequeueReusableCellWithIdentifier(SignupInfoTableViewCell::kIdentifier));
            cell->setModel(detailModel_);
            return cell;
        }
        case kPrice: {
            auto cell = std::static_pointer_cast<SignupPriceTableViewCell>(
                table.dequeueReusableCellWithIdentifier(SignupPriceTableViewCell::kIdentifier));
            cell->setModel(detailModel_);
            return cell;
        }
        case kContent: {
            auto cell = std::static_pointer_cast<SignupContentTableViewCell>(
                table.dequeueReusableCellWithIdentifier(SignupContentTableViewCell::kIdentifier));
            // In range because the row count of this section is the size of the same array, and
            // showData reloads the table after replacing it.
            const auto& row = dataArray_[static_cast<std::size_t>(path.row)];
            cell->setKey(row.key, row.value);
            return cell;
        }
        default: {
            auto cell = std::static_pointer_cast<SignupContactTableViewCell>(
                table.dequeueReusableCellWithIdentifier(SignupContactTableViewCell::kIdentifier));
            cell->setKey("联系方式：", detailModel_->contact().value_or(kNothing));
            return cell;
        }
    }
}

// Gives fixed heights for the first three sections and measured ones for the texts, which depend
// on the table's current width.
std::optional<double> SignupDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    const double width = table.bounds().width();
    switch (path.section) {
        case kCompany:
            return SignupCompanyTableViewCell::kHeight;
        case kInfo:
            return SignupInfoTableViewCell::kHeight;
        case kPrice:
            return SignupPriceTableViewCell::kHeight;
        case kContent:
            return SignupContentTableViewCell::heightForValue(
                dataArray_[static_cast<std::size_t>(path.row)].value, width);
        default:
            // Measures the same text, fallback included, that the contact cell shows; if one of
            // the two changes, the other must follow.
            return SignupContentTableViewCell::heightForValue(
                detailModel_->contact().value_or(kNothing), width);
    }
}

std::optional<double> SignupDetailViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return kNoHeight;
}

// Puts a gap of 10 under the information and price sections, and practically none elsewhere.
std::optional<double> SignupDetailViewController::tableView_heightForFooterInSection(
    platform::TableView&, long section) {
    return section == kInfo || section == kPrice ? kFooter : kNoHeight;
}

// Sends nothing itself: the request starts only from the alert's confirming action, and the other
// action just closes the alert.
void SignupDetailViewController::cancelSignup() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        kCancelAsk, "", platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, [](platform::AlertAction&) {}));
    // The alert keeps its actions, so they hold the page weakly and do nothing if it has gone when
    // the button is tapped.
    platform::WeakRef<SignupDetailViewController> weakSelf(this);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "确定", platform::AlertActionStyle::Default, [weakSelf](platform::AlertAction&) {
            if (auto self = weakSelf.lock()) self->submitCancelMethod();
        }));
    presentViewController(alert, true, nullptr);
}

// Withdraws from the loaded class. The guard is needed because the method is public and trainId
// comes from the model, which is null before the first successful load. A failed request leaves
// the user on this page with the error shown.
void SignupDetailViewController::submitCancelMethod() {
    if (!detailModel_) return;
    platform::StatusOverlay::show();
    platform::WeakRef<SignupDetailViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->cancelSignup(
        detailModel_->trainId(),
        [weakSelf](const KibPayload::Answer&) {
            platform::StatusOverlay::showSuccessWithStatus(kCancelled);
            // The delay leaves the success text readable before the page changes. The notification
            // goes out before the return, and the weak reference is checked only after the wait,
            // as the user may have left meanwhile.
            platform::RunLoop::main().postAfter(kGoBackDelay, [weakSelf] {
                // The training tab reloads whether or not the page is still there to go back.
                platform::NotificationCenter::defaultCenter().post(kSubmitNotification);
                if (auto self = weakSelf.lock()) self->goBack();
            });
        },
        [](const OrvRequestError& error) {
            KIB_LOG_ERROR(error.message().value_or(""));
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// Returns to the page where the enrolment began, which may be several pages down the stack.
// Locking keeps that page alive during the call; if it no longer exists, or this page is in no
// navigation stack, nothing happens.
void SignupDetailViewController::goBack() {
    auto origin = originController();
    auto* navigation = navigationController();
    if (origin && navigation) navigation->popToViewController(origin.get(), true);
}

// Enrols nobody yet: it passes the class, the way of signing up and the origin to the confirmation
// page. All three are set before the push, so they are in place when that page appears.
void SignupDetailViewController::submitSignup() {
    if (!detailModel_) return;
    auto confirm = platform::make<WyxRevSignUpConfirmController>();
    confirm->setSignUpWay(signUpWay_);
    confirm->setDetailModel(detailModel_);
    // Hands on the weak reference itself, so the next page does not keep the origin alive either.
    confirm->setOriginController(originController_);
    if (auto* navigation = navigationController()) navigation->pushViewController(confirm, true);
}
