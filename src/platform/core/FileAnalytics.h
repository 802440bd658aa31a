#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Sequence.h"

namespace Platform {

// Analytics of our own, with no vendor behind it: every event is one JSON line in a file of the data
// folder; with a collector the lines go there by HTTP POST in batches and leave the file only once a
// batch was accepted, so that a session without a connection loses nothing.
class FileAnalytics : public AnalyticsService, public SequenceOwner {
 public:
  static constexpr const char* FileName = "AnalyticsEvents.jsonl";
  // Without a collector that takes them, the file keeps the newest events only, so that it stays
  // small enough to be written again after each event.
  static constexpr size_t MaxWaitingEvents = 5000;

  // Where the events go; none: they stay in the file.
  void SetCollector(std::unique_ptr<AnalyticsCollector> collector) { collector_ = std::move(collector); }

  void Start(const std::string& key, const std::string& channelName) override;
  // What the service was started with.
  const std::string& AppKey() const { return appKey_; }
  const std::string& Channel() const { return channel_; }
  void SetLogEnabled(bool enabled) override { logEnabled_ = enabled; }
  void Event(const std::string& id) override;
  void Event(const std::string& id, const std::string& label) override;

 private:
  void Append(const std::string& id, const std::string* label);
  // Drops the oldest waiting events past MaxWaitingEvents, unless a batch of them is on its way.
  void KeepNewest();
  void Save() const;
  // Sends the oldest waiting lines, as many as one batch holds, unless a batch is already on its way;
  // lines the collector never takes are dropped on the way.
  void Flush();
  Sequence SendBatch(size_t count);
  void Note(const std::string& line) const;
  std::string FilePath() const;

  std::unique_ptr<AnalyticsCollector> collector_;
  std::string appKey_;
  std::string channel_;
  bool logEnabled_ = false;
  bool loaded_ = false;
  bool sending_ = false;
  // The lines not yet accepted by the collector, oldest first.
  std::vector<std::string> lines_;
};

}  // namespace Platform
