#pragma once

#include <cstdint>

namespace platform::crypto {

// Blowfish's initial P-array and S-boxes (the hexadecimal digits of pi). Written by
// tools/blowfish_tables.py.
extern const std::uint32_t kBlowfishInitialP[18];
extern const std::uint32_t kBlowfishInitialS[4][256];

}  // namespace platform::crypto
