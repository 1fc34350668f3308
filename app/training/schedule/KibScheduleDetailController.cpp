/*
 * Turns one activity into two parallel lists, row titles and row contents, and serves a table from
 * them. setActivity rebuilds both lists, creates the table on its first call and then reloads it;
 * the table's callbacks look rows up by index. The activity's type decides which rows exist and
 * whether the last one is the introduction, which has its own cell class and least height.
 */
#include "app/training/schedule/KibScheduleDetailController.h"

#include <algorithm>

#include "app/training/model/KibActivity.h"
#include "app/training/schedule/KibScheduleDetailCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Added to the measured text height before it is compared with the row's least height.
constexpr double kRowPadding = 20;
// Seven blanks between the two characters, a full-width colon after.
constexpr const char* kNameTitle = "名       称：";
constexpr const char* kTimeTitle = "时       间：";
constexpr const char* kPlaceTitle = "地       点：";
constexpr const char* kTeacherTitle = "讲       师：";
constexpr const char* kIntroductionTitle = "讲师介绍：";
constexpr const char* kWithoutLecturer = "01";

// A value that yields no text becomes "", so its row stays in place with a blank content.
std::string scheduleDetailControllerTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

void KibScheduleDetailController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

bool KibScheduleDetailController::isLecture() const {
    return activity_ &&
           scheduleDetailControllerTextOf(activity_->activity_type()) == KibActivity::kLecture;
}

bool KibScheduleDetailController::isIntroductionRow(long row) const {
    // Relies on setActivity adding the introduction last: a lecture has five titles, so row 4 is
    // the introduction. The three rows of the other kind have none.
    return isLecture() && row + 1 == static_cast<long>(titles_.size());
}

// Can be called again for another activity: the table is kept and only its rows change. A null
// activity leaves the type empty.
void KibScheduleDetailController::setActivity(std::shared_ptr<KibActivity> activity) {
    activity_ = std::move(activity);
    titles_.clear();
    contents_.clear();
    if (!scheduleTable_) {
        scheduleTable_ = std::make_shared<platform::TableView>(view()->bounds());
        scheduleTable_->setBackgroundColor(platform::Color::clearColor());
        scheduleTable_->setTableFooterView(std::make_shared<platform::View>());
        scheduleTable_->registerClass<KibScheduleDetailCell>(KibScheduleDetailCell::kIdentifier);
        scheduleTable_->registerClass<KibScheduleDetailInfoCell>(
            KibScheduleDetailInfoCell::kIdentifier);
        // The controller owns the table, so the table refers back weakly; strong references both
        // ways would keep the two alive forever.
        scheduleTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
        scheduleTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
        view()->addSubview(scheduleTable_);
    }
    const std::string type =
        activity_ ? scheduleDetailControllerTextOf(activity_->activity_type()) : "";
    if (type == KibActivity::kLecture || type == kWithoutLecturer) {
        titles_ = {kNameTitle, kTimeTitle, kPlaceTitle};
        // The contents follow the order of the titles above, as a row pairs them by index. Times
        // "09:00" and "10:30" give "09:00~10:30"; the "~" stays even when either is missing.
        contents_ = {scheduleDetailControllerTextOf(activity_->subject()),
                     scheduleDetailControllerTextOf(activity_->start_time()) + "~" +
                         scheduleDetailControllerTextOf(activity_->end_time()),
                     scheduleDetailControllerTextOf(activity_->location())};
    }
    // Adds to the three rows set above, each title together with its content so that both lists
    // stay equally long.
    if (type == KibActivity::kLecture) {
        const auto introduction = scheduleDetailControllerTextOf(activity_->teacher_info());
        titles_.push_back(kTeacherTitle);
        contents_.push_back(scheduleDetailControllerTextOf(activity_->teacher()));
        titles_.push_back(kIntroductionTitle);
        contents_.push_back(introduction.empty() ? kNoIntroduction : introduction);
    }
    scheduleTable_->reloadData();
}

long KibScheduleDetailController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(titles_.size());
}

std::shared_ptr<platform::TableViewCell>
KibScheduleDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    const char* identifier = isIntroductionRow(path.row) ? KibScheduleDetailInfoCell::kIdentifier
                                                         : KibScheduleDetailCell::kIdentifier;
    // The introduction cell derives from this class, so one cast serves both identifiers, and the
    // virtual setTitle lets that cell size its own label.
    auto cell = std::dynamic_pointer_cast<KibScheduleDetailCell>(
        table.dequeueReusableCellWithIdentifier(identifier, path));
    // A missing cell or one of another class gives a blank row instead of a null one.
    if (!cell) return std::make_shared<platform::TableViewCell>();
    const auto row = static_cast<std::size_t>(path.row);
    cell->setTitle(titles_.at(row), contents_.at(row));
    return cell;
}

std::optional<double> KibScheduleDetailController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& value = contents_.at(static_cast<std::size_t>(path.row));
    const auto size = platform::TextMeasurer::sizeOfText(
        value, platform::Font::systemFontOfSize(KibScheduleDetailCell::kFontSize),
        {KibScheduleDetailCell::kValueWidth, 0}, platform::LineBreakMode::ByCharWrapping);
    const double least = isIntroductionRow(path.row) ? kMinIntroductionHeight : kMinRowHeight;
    // A text 54 high gives a row of 74, while one of 18 gives 38 and is raised to 44, or to 100
    // for the introduction.
    return std::max(least, size.height + kRowPadding);
}
