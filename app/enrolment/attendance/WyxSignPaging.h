#pragma once

#include <memory>

class KibPage;

// The one page the attendance lists ever ask for: page 1 of this many records.
class WyxSignPaging {
  public:
    static std::shared_ptr<KibPage> firstPage(long long size);
};
