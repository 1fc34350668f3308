#pragma once

#include <memory>
#include <string>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One optional function of a face-to-face class home (station transfer, homework, courses): its
// title, the picture the slot shows, and whether the class has it open.
class WyxFuncBtnModel : public KibJsonObject {
  public:
    static std::shared_ptr<WyxFuncBtnModel> initWithTitle(std::string title, std::string imageName,
                                                          bool isOpen);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::string, title, Title);
    MODEL_PROPERTY(std::string, imageName, ImageName);
    MODEL_PROPERTY(bool, isOpen, IsOpen);
};
