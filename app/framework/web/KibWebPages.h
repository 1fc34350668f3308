#pragma once

class KibPageRegistry;

// The app-wide web pages as other subsystems open them: "urlString" (text) or "zoneOperation"
// (an operation's dictionary, such as {"linkUrl": "…"}).
class KibWebPages {
  public:
    static void registerAll(KibPageRegistry& registry);
};
