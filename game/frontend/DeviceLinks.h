// The device services the front end calls: open an address in the browser or store, ask
// whether the internet can be reached, quit, keep the screen awake.
#pragma once

#include <string_view>

namespace game {

// Opens a web or store address through the device (which refuses anything but plain http,
// https and store addresses).
void OpenLink(std::string_view address);
// Any reachability the device reports other than none counts as online.
bool InternetReachable();
void QuitGame();
void KeepScreenAwake();

}  // namespace game
