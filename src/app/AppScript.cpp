/*
 * Turns the text of a test script into steps and plays them against a HeadlessApp. Parse checks
 * the form of the lines before anything runs and gives up at the first bad one, so a typing
 * mistake shows before the app has moved. Run then takes the steps in order. RunStep does the work
 * of one step and returns an empty string for success or the reason for a failure, which Run
 * prints before it returns 1.
 */
#include "app/AppScript.h"

#include <charconv>
#include <sstream>

#include "app/MoveScript.h"
#include "platform/UiText.h"
#include "platform/headless/UiDriver.h"
#if ZENTAVO_DESKTOP_SERVICES
#include "platform/sdl/SoftwareScreenshot.h"
#endif

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kDefaultWaitFrames = 600;
// A drag that has not settled after this many frames has no board to play on.
constexpr int kMaxDragFrames = 600;

// Succeeds only when from_chars uses up the whole text: "30" is read, while "30x", "+5" and an
// empty text are refused. For "30x" `value` is already 30 by then, so callers must go by the
// result and not by the value.
bool ReadNumber(const std::string& text, int64_t& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

bool Shown(const UiObject* object) {
  return object != nullptr && object->VisibleInHierarchy();
}

}  // namespace

std::vector<AppScript::Step> AppScript::Parse(const std::string& text, std::string& error) {
  std::vector<Step> steps;
  std::istringstream lines(text);
  std::string source;
  for (int line = 1; std::getline(lines, source); ++line) {
    // The cut is made at the first '#' wherever it stands, so a name or an expected text cannot
    // contain one.
    const std::string content = source.substr(0, source.find('#'));
    std::istringstream words(content);
    std::string command;
    // Blank and comment lines give no step but still raise `line`, so the numbers in messages
    // match the script file.
    if (!(words >> command)) continue;
    // The kind starts as Wait, which is why the "wait" branch below sets only the number. A
    // command was found, so the search for the first character that is not blank cannot come back
    // empty.
    Step step{Step::Kind::Wait, line, source.substr(source.find_first_not_of(" \t")), "", "", 0};
    std::string argument;
    bool ok = true;
    if (command == "tap") {
      step.kind = Step::Kind::Tap;
      ok = static_cast<bool>(words >> step.name);
    } else if (command == "drag") {
      step.kind = Step::Kind::Drag;
      std::string moveError;
      // The list must hold exactly one move: a malformed move gives none and "0,0>0,2;1,0>1,2"
      // gives two, so both are refused.
      ok = static_cast<bool>(words >> step.text) && MoveScript::Parse(step.text, moveError).size() == 1;
    } else if (command == "wait") {
      ok = static_cast<bool>(words >> argument) && ReadNumber(argument, step.number) && step.number > 0;
    } else if (command == "waitfor") {
      step.kind = Step::Kind::WaitFor;
      step.number = kDefaultWaitFrames;
      ok = static_cast<bool>(words >> step.name);
      if (ok && words >> argument) ok = ReadNumber(argument, step.number) && step.number > 0;
    } else if (command == "expect") {
      step.kind = Step::Kind::Expect;
      ok = static_cast<bool>(words >> step.name);
      // Takes the rest of the line with its inner spaces. It may be empty, in which case the step
      // asks for a label without text. The loop below drops trailing blanks and the carriage
      // return of a Windows line end, which would otherwise spoil the exact comparison.
      std::getline(words >> std::ws, step.text);
      while (!step.text.empty() &&
             (step.text.back() == ' ' || step.text.back() == '\t' || step.text.back() == '\r')) {
        step.text.pop_back();
      }
    } else if (command == "screenshot") {
      step.kind = Step::Kind::Screenshot;
      ok = static_cast<bool>(words >> step.name);
    } else if (command == "clock") {
      step.kind = Step::Kind::Clock;
      ok = static_cast<bool>(words >> argument) && ReadNumber(argument, step.number);
    } else {
      ok = false;
    }
    // Left-over words make a step invalid, so "tap Close now" is refused. Expect is exempt because
    // its text has already taken the rest of the line.
    if (ok && step.kind != Step::Kind::Expect && words >> argument) ok = false;
    if (!ok) {
      error = "line " + std::to_string(line) + " is not a step: " + source;
      return {};
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

int AppScript::Run(HeadlessApp& app, std::ostream& out) const {
  for (const Step& step : steps_) {
    out << "step " << step.line << ": " << step.source << '\n';
    if (const std::string failure = RunStep(step, app); !failure.empty()) {
      out << "FAILED at line " << step.line << ": " << failure << '\n';
      return 1;
    }
  }
  out << "script passed: " << steps_.size() << " steps\n";
  return 0;
}

std::string AppScript::RunStep(const Step& step, HeadlessApp& app) {
  switch (step.kind) {
    case Step::Kind::Tap: {
      const UiObject* object = UiDriver::Find(step.name);
      if (!Shown(object)) return "no UI object named " + step.name + " is shown";
      UiDriver(app).Tap(*object);
      return "";
    }
    case Step::Kind::Drag: {
      std::string error;
      MoveScript move(MoveScript::Parse(step.text, error));
      // Each turn feeds one frame's pointer events and then runs that frame. A new MoveScript
      // waits 30 frames before it presses and is done on its 70th frame with a board, so the limit
      // of 600 is met only when no board is there in time.
      for (int frame = 0; frame < kMaxDragFrames && !move.Done(); ++frame) {
        std::vector<PointerEvent> events;
        move.Feed(events);
        for (const PointerEvent& event : events) {
          if (event.kind == PointerEvent::Kind::Down) app.PointerDown(event.screen);
          if (event.kind == PointerEvent::Kind::Move) app.PointerMove(event.screen);
          if (event.kind == PointerEvent::Kind::Up) app.PointerUp(event.screen);
        }
        app.Step();
      }
      return move.Done() ? "" : "no board to drag on";
    }
    case Step::Kind::Wait:
      app.Step(static_cast<int>(step.number));
      return "";
    case Step::Kind::WaitFor:
      // The check comes before the frame, so an object already on show costs no frames. The check
      // after the loop is needed to see what the last frame brought.
      for (int64_t frame = 0; frame < step.number; ++frame) {
        if (Shown(UiDriver::Find(step.name))) return "";
        app.Step();
      }
      return Shown(UiDriver::Find(step.name))
                 ? ""
                 : step.name + " was not shown within " + std::to_string(step.number) + " frames";
    case Step::Kind::Expect: {
      // The cast gives null both for a missing object and for one that is not a text, so the two
      // share one message.
      const auto* label = dynamic_cast<const UiText*>(UiDriver::Find(step.name));
      if (label == nullptr) return "no text object named " + step.name;
      if (label->Text() != step.text)
        return step.name + " shows \"" + label->Text() + "\", not \"" + step.text + "\"";
      return "";
    }
    case Step::Kind::Clock:
      app.Clock().SetNow(step.number);
      return "";
    case Step::Kind::Screenshot:
#if ZENTAVO_DESKTOP_SERVICES
      return SoftwareScreenshot::Save(app.GetRuntime().BuildDisplayList(), step.name)
                 ? ""
                 : "the screenshot " + step.name + " cannot be saved";
#else
      return "this build has no renderer for the screenshot " + step.name;
#endif
  }
  return "unknown step";
}

}  // namespace Kestrune::Zentavo
