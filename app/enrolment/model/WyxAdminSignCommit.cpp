/*
 * Builds the record of a scan from the present moment and period, names its fields for sending and
 * for the archive, and compares records at two strengths. equalsTo reduces the moment to a
 * calendar day through day(), while isSameScan asks for the same moment on top of that.
 */
#include "app/enrolment/model/WyxAdminSignCommit.h"

#include "app/enrolment/model/WyxSignDay.h"
#include "app/gateway/model/ModelKeyTable.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"

const ModelKeyTable& WyxAdminSignCommit::keyTable() const {
    using T = WyxAdminSignCommit;
    using F = ModelKeyTable;
    // Each member is listed twice: the lower-case key is the one sent, the capitalised one carries
    // the archive flags instead. Renaming a capitalised key would change the names that archived
    // scans are stored under.
    constexpr auto archiveOnly = F::kArchived | F::kArchiveKey;
    static const ModelKeyTable table = ModelKeyTable("WyxAdminSignCommit")
                                           .key("userId", &T::userId_, F::kSent)
                                           .key("trainId", &T::trainId_, F::kSent)
                                           .key("date", &T::date_, F::kSent)
                                           .key("time", &T::time_, F::kSent)
                                           .key("UserId", &T::userId_, archiveOnly)
                                           .key("TrainId", &T::trainId_, archiveOnly)
                                           .key("Date", &T::date_, archiveOnly)
                                           .key("Time", &T::time_, archiveOnly);
    return table;
}

std::shared_ptr<WyxAdminSignCommit> WyxAdminSignCommit::initForCurrentTimeWithUserId(
    const std::string& userId, const std::string& trainId) {
    auto commit = std::make_shared<WyxAdminSignCommit>();
    commit->userId_ = userId;
    commit->trainId_ = trainId;
    // Whole seconds times 1000, so the last three digits are 0 and two scans made within one
    // second get the same moment.
    commit->date_ = WyxSignDay::nowMilliseconds();
    commit->time_ = Utility::sharedInstence()->getCurrentDayTime();
    return commit;
}

std::optional<std::string> WyxAdminSignCommit::day() const {
    // The integer division drops the milliseconds before the formatter gets its seconds:
    // 1700000000999 becomes 1700000000. A moment without an integer reading gives no day.
    const auto milliseconds = platform::Json::integer(date_);
    if (!milliseconds) return std::nullopt;
    return platform::DateFormatter("yyyy-MM-dd")
        .stringFromDate(static_cast<double>(*milliseconds / 1000));
}

// The day counts as well: a failed scan of the same trainee and period on another day is another
// sign-in, and dropping it would lose it while the page says it was kept.
bool WyxAdminSignCommit::equalsTo(const WyxAdminSignCommit& other) const {
    // Two scans that both lack a day compare as equal here, since two empty optionals are equal.
    return userId_ == other.userId_ && trainId_ == other.trainId_ && time_ == other.time_ &&
           day() == other.day();
}

// Narrower than equalsTo: scans at 9:00 and 9:05 of one day and period are equal there but differ
// here.
bool WyxAdminSignCommit::isSameScan(const WyxAdminSignCommit& other) const {
    return equalsTo(other) && date_ == other.date_;
}
