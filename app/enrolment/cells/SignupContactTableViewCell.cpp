/*
 * Adds two border lines to the inherited title-and-text cell, one of them inset by 15 like that
 * cell's side margin; texts and row height work as in the base class.
 */
#include "app/enrolment/cells/SignupContactTableViewCell.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/Color.h"

SignupContactTableViewCell::SignupContactTableViewCell(platform::TableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : SignupContentTableViewCell(style, std::move(reuseIdentifier)) {
    UIView_Extension::addBorderLine(*this, 1, platform::Color::colorWithWhite(0.9), {0, 15, 0, 0});
    UIView_Extension::addBorderLine(*this, 2);
}
