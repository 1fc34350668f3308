#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/KibClass.h"

// An online class as a list shows it; the online class pages are opened with it. Flags and the
// progress are read leniently (a text "true" or "1" is true; a null leaves false or 0).
class WyxRevClass : public KibClass {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(bool, isOnline, IsOnline);
    // Set by the online class list: true for its going request, false for its history request.
    MODEL_PROPERTY(bool, isGoing, IsGoing);
    MODEL_PROPERTY(bool, isPeriod, IsPeriod);
    MODEL_PROPERTY(nlohmann::json, period_id, Period_id);
    // Percent, 0 to 100; 100 or more is finished.
    MODEL_PROPERTY(double, progress, Progress);
    MODEL_PROPERTY(nlohmann::json, coverImg, CoverImg);
};
