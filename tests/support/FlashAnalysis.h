#pragma once
// Photosensitivity check of a sequence of frames, after the general-flash and red-flash rules of
// WCAG 2.3.1 (three flashes):
//  - A change is a rise or fall of relative luminance (from sRGB) of at least 0.1, the darker state
//    below 0.8; a flash is a pair of opposing changes. Changes are found between a pixel's turning
//    points, so a slow sweep counts as well as a jump.
//  - A red change is a change of at least 20 in (R - G - B) x 320 (linear R, G, B; negative values
//    count as 0) where the redder state is saturated red, R / (R + G + B) >= 0.8.
//  - A pixel flashes too often when some one-second period holds more than three flashes: seven
//    changes, since a change left over counts as half a flash.
//  - The frames fail when, in some square of 360 x 360 canvas units, more than a quarter of the
//    pixels flash too often (general or red, counted apart).
// Pixels flagged at any time count toward the area, not only those flashing at the same moment, which
// is stricter than the rule and simpler to state.
//
// Frames may be analysed in blocks of n x n pixels, each block the mean of its pixels' linear light:
// what the eye sees of a pattern finer than a block, without the aliasing that drawing at a lower
// resolution would add.

#include <cstdint>
#include <vector>

namespace test {

class FlashAnalysis {
 public:
  static constexpr double kMinChange = 0.1;
  static constexpr double kDarkBelow = 0.8;
  static constexpr double kMinRedChange = 20;
  static constexpr double kSaturatedRed = 0.8;
  static constexpr int kMaxChangesPerSecond = 6;  // three flashes
  static constexpr double kSquareUnits = 360;
  static constexpr double kMaxShare = 0.25;

  struct Result {
    int frames = 0;
    // Most changes one pixel made in any one-second period (general, red), capped at kHistory.
    int maxChanges = 0, maxRedChanges = 0;
    // The largest share of too-often pixels in any square (general, red), 0..1.
    double worstShare = 0, worstRedShare = 0;
    bool Passes() const { return worstShare <= kMaxShare && worstRedShare <= kMaxShare; }
    double MaxFlashesPerSecond() const { return maxChanges / 2.0; }
    double MaxRedFlashesPerSecond() const { return maxRedChanges / 2.0; }
  };

  // Frames of width x height pixels, `fps` frames a second, each pixel `unitsPerPixel` canvas units
  // wide and high, analysed in blocks of `block` x `block` pixels (a partial block at the right or
  // bottom edge is left out).
  FlashAnalysis(int width, int height, double fps, double unitsPerPixel, int block = 1);

  // One frame of 0x00RRGGBB pixels (SDL's RGB888), `pitch` pixels from one row to the next.
  void AddFrame(const uint32_t* pixels, int pitch);
  Result Finish() const;

 private:
  static constexpr int kHistory = 8;  // changes remembered per pixel: enough to see a seventh
  struct Channel {                    // change detection of one quantity at one pixel
    float low = 0, high = 0;          // extremes since the last change
    int8_t direction = 0;             // +1 after a rise, -1 after a fall, 0 before the first change
    uint8_t count = 0;                // changes recorded in `frames`, at most kHistory
    uint8_t next = 0;                 // ring position of the next record
    uint8_t maxInSecond = 0;
    int32_t frames[kHistory];
  };
  // Feeds value `v` of frame `frame`; `darkLimit` applies to the darker state of a change (general
  // rule) and is ignored for red when it is above every value.
  void Feed(Channel& c, float v, float minChange, float darkLimit);
  static double WorstShare(const std::vector<uint8_t>& flags, int width, int height, int side);

  int width_, height_;  // of the analysed grid, in blocks
  int block_;
  int framesPerSecond_;
  double unitsPerPixel_;
  int frame_ = 0;
  std::vector<Channel> general_, red_;
};

}  // namespace test
