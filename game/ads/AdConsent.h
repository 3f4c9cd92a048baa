// The player's stored answer to the advertising consent question.
#pragma once

namespace game {

// "HSA" from the preference store: 1 accepted, 0 declined; absent reads as 0.
int StoredAdConsent();

}  // namespace game
