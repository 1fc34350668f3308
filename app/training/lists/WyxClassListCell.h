#pragma once

#include <memory>
#include <string>

#include "app/training/lists/WyxClassListBaseCell.h"
#include "platform/ui/Color.h"

class KibClass;

// A row of the face-to-face class list: badge coloured by the start year, organiser, name,
// dates with the day count, and venue.
class WyxClassListCell : public WyxClassListBaseCell {
  public:
    static constexpr const char* kIdentifier = "WyxClassListCell";

    explicit WyxClassListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setTrainClass(std::shared_ptr<KibClass> trainClass);
    // Only the texts that decide the row's height, for the height calculator.
    void configureHeight(const KibClass& trainClass);
    platform::Color getLeftViewColor() const;

    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }

  private:
    std::shared_ptr<KibClass> trainClass_;
};
