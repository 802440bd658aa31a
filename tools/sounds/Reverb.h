#pragma once

#include <cstddef>
#include <vector>

class Clip;

// A small room (damped combs in parallel into all-passes in series) that gives the dry synthesised
// tones some air.
class Reverb {
 public:
  // `size` from 0 (small room) to 1 (hall); `damping` from 0 (bright) to 1 (dull).
  Reverb(double size, double damping);

  // Adds the room's echo of the clip to it at level `wet`. A one-shot needs room at its end for the
  // tail; a loop's tail runs on into its start.
  void Apply(Clip& clip, double wet);

 private:
  // One delay line of the room.
  struct Line {
    std::vector<float> buffer;
    size_t position = 0;
    double lowPass = 0;
  };

  double Step(double x);

  std::vector<Line> combs_;
  std::vector<Line> allPasses_;
  double feedback_;
  double damping_;
};
