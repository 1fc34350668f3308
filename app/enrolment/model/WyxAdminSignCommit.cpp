#include "app/enrolment/model/WyxAdminSignCommit.h"

#include "app/enrolment/model/WyxSignDay.h"
#include "app/gateway/model/ModelKeyTable.h"
#include "app/session/utility/Utility.h"

const ModelKeyTable& WyxAdminSignCommit::keyTable() const {
    using T = WyxAdminSignCommit;
    using F = ModelKeyTable;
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
    commit->date_ = WyxSignDay::nowMilliseconds();
    commit->time_ = Utility::sharedInstence()->getCurrentDayTime();
    return commit;
}

bool WyxAdminSignCommit::equalsTo(const WyxAdminSignCommit& other) const {
    return userId_ == other.userId_ && trainId_ == other.trainId_ && time_ == other.time_;
}
