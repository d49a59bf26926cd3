#pragma once
// Plain string events dispatched to the direct listeners of a target (bubbling only when asked).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class EventTarget;

// Quotes a value as the driver prints it (\", \\ and \n escaped).
std::string quoteValue(const std::string& v);

struct Event {
  explicit Event(std::string t, bool bubbles = false, std::any data = {})
      : type(std::move(t)), bubbles(bubbles), data(std::move(data)) {}
  virtual ~Event() = default;
  std::string type;
  bool bubbles = false;
  std::any data;
  EventTarget* target = nullptr;         // where it was dispatched
  EventTarget* currentTarget = nullptr;  // whose listener runs now
  bool stopped = false;
  void stopPropagation() { stopped = true; }
};

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

class EventTarget {
 public:
  virtual ~EventTarget() = default;
  ListenerId on(const std::string& type, Listener fn);
  void off(ListenerId id);
  void off(const std::string& type);  // every listener of that type
  void offAll();
  bool hasListener(const std::string& type) const;
  // Dispatch to this target's listeners (and up the parent chain if the event bubbles).
  void dispatch(Event& e);
  void dispatch(const std::string& type) {
    Event e(type);
    dispatch(e);
  }

 protected:
  // The next target of a bubbling event (nodes return their parent).
  virtual EventTarget* bubbleParent() const { return nullptr; }
  // Keeps the target alive while its listeners run (nodes return a shared_ptr to themselves).
  virtual std::shared_ptr<void> keepAlive() { return nullptr; }
  void invokeListeners(Event& e);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
};

}  // namespace eng
