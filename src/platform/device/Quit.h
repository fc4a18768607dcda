#pragma once
// Quitting the app: the current world's frame loop ends after the frame in which it was asked.

namespace rt::Device {

// Asks the current world to quit; false (with an error line) when no world exists.
bool Quit();

}  // namespace rt::Device
