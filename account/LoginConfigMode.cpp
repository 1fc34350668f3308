/*
 * Builds a configuration from the class's own member initialisers, nothing more.
 */
#include "account/LoginConfigMode.h"

std::shared_ptr<LoginConfigMode> LoginConfigMode::initDefaultConfig() {
    return std::make_shared<LoginConfigMode>();
}
