#pragma once

class KibPageRegistry;

// The circle pages of the page framework, by class name: the join-by-code page (given
// "zoneCircle") and the joined-circles list (given "contentType").
class KibCirclePages {
  public:
    static void registerAll(KibPageRegistry& registry);
};
