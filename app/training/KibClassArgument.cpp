/*
 * Copies the non-null fields of a class model into a JSON object under fixed keys. The online form
 * starts from the basic form and adds its own keys to the same object.
 */
#include "app/training/KibClassArgument.h"

#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"

namespace {

// Only null is dropped; 0, false and empty text are still written, so a receiver can tell them
// from a missing field.
void put(nlohmann::json& object, const char* key, const nlohmann::json& value) {
    if (!value.is_null()) object[key] = value;
}

}  // namespace

nlohmann::json KibClassArgument::of(const KibClass& klass) {
    // Starting from an object rather than a null value means a class with no fields gives {}.
    auto argument = nlohmann::json::object();
    put(argument, "class_id", klass.class_id());
    put(argument, "class_name", klass.class_name());
    put(argument, "class_icon", klass.class_icon());
    put(argument, "class_checked", klass.class_checked());
    put(argument, "user_checked", klass.user_checked());
    put(argument, "start_date", klass.start_date());
    put(argument, "end_date", klass.end_date());
    put(argument, "trainTimeLength", klass.trainTimeLength());
    put(argument, "class_address", klass.class_address());
    put(argument, "userRoleCode", klass.userRoleCode());
    put(argument, "org_name", klass.org_name());
    return argument;
}

nlohmann::json KibClassArgument::ofOnline(const WyxRevClass& klass) {
    // The online class is passed as a KibClass here, so a key added to of() shows up in both
    // forms.
    auto argument = of(klass);
    put(argument, "period_id", klass.period_id());
    put(argument, "progress", klass.progress());
    put(argument, "isGoing", klass.isGoing());
    put(argument, "coverImg", klass.coverImg());
    return argument;
}
