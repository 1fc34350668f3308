#pragma once

#include <string>

#include "app/framework/list/TemplateCell.h"

// The signed-in user's card row on the older mine page: the avatar from the home site, the name
// and a one-line introduction.
class KibCardCell : public TemplateCell {
  public:
    KibCardCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    // The avatar path is joined to the home site's address.
    void setIconUrl(const std::string& iconUrl, const std::string& name,
                    const std::string& brefIntro);
    void layoutSubviews() override;
};
