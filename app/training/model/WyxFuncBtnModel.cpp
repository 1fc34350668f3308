/*
 * Builds a function button's record in code from a title, a picture name and an open flag. Its key
 * table is empty, so no field is bound to a key.
 */
#include "app/training/model/WyxFuncBtnModel.h"

#include "app/gateway/model/ModelKeyTable.h"

std::shared_ptr<WyxFuncBtnModel> WyxFuncBtnModel::initWithTitle(std::string title,
                                                                std::string imageName,
                                                                bool isOpen) {
    auto model = std::make_shared<WyxFuncBtnModel>();
    // Both texts were taken by value, so they can be moved on.
    model->setTitle(std::move(title));
    model->setImageName(std::move(imageName));
    model->setIsOpen(isOpen);
    return model;
}

// Made only in code; it reads no keys.
const ModelKeyTable& WyxFuncBtnModel::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("WyxFuncBtnModel");
    return table;
}
