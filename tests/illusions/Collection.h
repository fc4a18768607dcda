// The illusions of the collection in carousel order, by object name. Written by
// tools/illusion_collection.py from assets/illusions/collection.json: edit that file instead.
#pragma once

#include <array>
#include <string_view>

namespace test {

// clang-format off
inline constexpr std::array<std::string_view, 27> kCollection = {
    "Spiral",
    "Tunnel",
    "Snakes",
    "Enigma",
    "Waterfall",
    "Fraser",
    "Vortex",
    "CafeWall",
    "Blindness",
    "Pinna",
    "BarberPole",
    "SteppingFeet",
    "BreathingSquare",
    "Ouchi",
    "Cone",
    "Moire",
    "Troxler",
    "LilacChaser",
    "WagonWheels",
    "KineticCylinder",
    "LorenceauDiamond",
    "InducedMotion",
    "ScintillatingGrid",
    "CurvatureBlindness",
    "ReversePhi",
    "FlashLag",
    "SpinningDancer",
};
// clang-format on

}  // namespace test
