#pragma once

#include <string>

#include "app/enrolment/cells/SignupContentTableViewCell.h"

// The contact at the foot of the enrolment details, set off by a line from the texts above.
class SignupContactTableViewCell : public SignupContentTableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupContactTableViewCell";

    SignupContactTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
};
