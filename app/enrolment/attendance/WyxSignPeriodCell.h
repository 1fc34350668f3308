#pragma once

#include <string>

#include "platform/ui/TableViewCell.h"

// A row of one period of a day: the period's icon and text on the left, a value on the right.
class WyxSignPeriodCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "cellId";
    WyxSignPeriodCell();
    // The icon of the period text: morning, afternoon, anything else the night.
    static const char* iconOf(const std::string& periodText);
    void setKey(const std::string& periodText);
};

// The trainee's own row: every status but 0 reads as signed.
class WyxStuSignDetailCell : public WyxSignPeriodCell {
  public:
    void setValue(long long status);
};

// The class's row: the period's rate, and a way on to the period's trainees.
class WyxAdminSignDetailCell : public WyxSignPeriodCell {
  public:
    WyxAdminSignDetailCell();
    void setValue(const std::string& rate);
};
