#include "app/framework/home/WyxRevHomeADCollectionViewCell.h"

#include "platform/ui/ImageView.h"

WyxRevHomeADCollectionViewCell::WyxRevHomeADCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {}

void WyxRevHomeADCollectionViewCell::setIconURL(const std::string&) {}
