// Track distances are floats: a kilometre down the line they carry errors of a few ten
// thousandths, so an error that is meant to equal the train's Limit must count as reaching it.
#pragma once

namespace game {

inline constexpr float kSpacingTolerance = 1e-3f;

}  // namespace game
