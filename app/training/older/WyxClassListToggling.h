#pragma once

// What the older class tab's child pages ask of the container that holds them side by side:
// to show the other one. The enrolment page gets its container as its listener in this role.
class WyxClassListToggling {
  public:
    virtual ~WyxClassListToggling() = default;
    virtual void toggle() = 0;
};
