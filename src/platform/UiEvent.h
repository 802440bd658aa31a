#pragma once

#include <functional>
#include <vector>

namespace Platform {

class UiObject;

// What a UI event handler is told: the object whose listener runs, the object that was touched, and
// the item of a list click.
struct UiEventContext {
  UiObject* sender = nullptr;
  UiObject* initiator = nullptr;
  UiObject* data = nullptr;
};

// A list of handlers for one kind of event.
class UiEvent {
 public:
  using Handler = std::function<void(UiEventContext&)>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Replaces every handler by this one.
  void Set(Handler handler) {
    handlers_.clear();
    handlers_.push_back(std::move(handler));
  }
  // A handler that does not need the context.
  void Add(std::function<void()> handler) {
    handlers_.push_back([h = std::move(handler)](UiEventContext&) { h(); });
  }
  void Set(std::function<void()> handler) {
    Clear();
    Add(std::move(handler));
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  // Runs every handler; handlers added meanwhile wait for the next call.
  void Call(UiEventContext& context) const {
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(context);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace Platform
