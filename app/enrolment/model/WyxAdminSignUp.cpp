/*
 * Ties the reply's keys for a period's sign-in to the members that hold its code, times and head
 * counts.
 */
#include "app/enrolment/model/WyxAdminSignUp.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxAdminSignUp::keyTable() const {
    using T = WyxAdminSignUp;
    // Built once and shared; it holds member pointers, so no instance's values are kept in it.
    static const ModelKeyTable table = ModelKeyTable("WyxAdminSignUp")
                                           .key("code", &T::code_)
                                           .key("signStartTime", &T::signStartTime_)
                                           .key("signStopTime", &T::signStopTime_)
                                           .key("notSignPeople", &T::notSignPeople_)
                                           .key("shouldSignPeople", &T::shouldSignPeople_);
    return table;
}
