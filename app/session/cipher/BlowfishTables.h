#pragma once

#include <cstdint>

// Blowfish's initial P-array and S-boxes (the hexadecimal digits of pi), shared by both Blowfish
// implementations. Written by tools/blowfish_tables.py.
extern const std::uint32_t kBlowfishInitialP[18];
extern const std::uint32_t kBlowfishInitialS[4][256];
