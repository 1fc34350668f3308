#pragma once

class KibPageRegistry;

// The app's pages by class name: each subsystem adds the makers of the pages it builds here.
class KibAppPages {
  public:
    static void registerAll(KibPageRegistry& registry);
};
