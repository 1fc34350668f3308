#pragma once

#include <memory>
#include <string>
#include <vector>

class KibUser;

// One company's members in the older address book: the company's initial, its name as the
// members wrote it, and the members in the order they came.
class AddressBookModel {
  public:
    const std::string& index() const { return index_; }
    void setIndex(std::string index) { index_ = std::move(index); }
    const std::string& companyName() const { return companyName_; }
    void setCompanyName(std::string name) { companyName_ = std::move(name); }
    std::vector<std::shared_ptr<KibUser>>& array() { return array_; }
    const std::vector<std::shared_ptr<KibUser>>& array() const { return array_; }

  private:
    std::string index_;
    std::string companyName_;
    std::vector<std::shared_ptr<KibUser>> array_;
};
