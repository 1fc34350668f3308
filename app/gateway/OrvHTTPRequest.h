#pragma once

#include "platform/net/HTTPOperation.h"

// A running request of the gateway client, as a page keeps it to cancel it when it leaves the
// screen: the HTTP client's operation itself.
using OrvHTTPRequest = platform::net::HTTPOperation;
