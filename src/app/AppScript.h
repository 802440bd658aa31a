#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessApp.h"

namespace Kestrune::Zentavo {

// A small text script that drives the whole app on the headless backend the way a tester would, one
// step a line ('#' starts a comment):
//   tap NAME              press and release on the UI object of that name
//   drag R,C>R,C          drag the block anchored at the first cell to the second (row, column)
//   wait N                run N frames
//   waitfor NAME [N]      run frames until an object of that name is shown (at most N, default 600)
//   expect NAME TEXT...   the text object of that name shows exactly TEXT
//   clock SECONDS         set the device clock to that Unix time
//   screenshot FILE       save what the screen shows as a PNG (SDL's software renderer)
class AppScript {
 public:
  struct Step {
    enum class Kind { Tap, Drag, Wait, WaitFor, Expect, Clock, Screenshot };
    Kind kind;
    int line;
    std::string source;
    std::string name;
    std::string text;
    int64_t number = 0;
  };

  // The steps of `text`; empty, with `error` naming the line, when a line is not a step.
  static std::vector<Step> Parse(const std::string& text, std::string& error);

  explicit AppScript(std::vector<Step> steps) : steps_(std::move(steps)) {}
  // Runs the steps in order, printing each; stops at the first that fails. 0 when all passed.
  int Run(Platform::HeadlessApp& app, std::ostream& out) const;

 private:
  // Why the step failed, or empty when it passed.
  static std::string RunStep(const Step& step, Platform::HeadlessApp& app);

  std::vector<Step> steps_;
};

}  // namespace Kestrune::Zentavo
