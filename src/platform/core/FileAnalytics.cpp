/*
 * Queues events as JSON lines in memory and in a file, and posts them to a collector in batches.
 * An event passes from Append to Save and Flush, and Flush starts SendBatch as a sequence. While
 * `sending_` is set, the front of `lines_` must stay as it is, because SendBatch later erases the
 * accepted lines by count alone. New lines may still join at the back. Nothing is sent before
 * Start has loaded the file.
 */
#include "platform/core/FileAnalytics.h"

#include <sstream>

#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Platform {

void FileAnalytics::Start(const std::string& key, const std::string& channelName) {
  appKey_ = key;
  channel_ = channelName;
  // Lines of an earlier run that never reached the collector come first.
  if (!loaded_) {
    loaded_ = true;
    std::vector<std::string> earlier;
    if (DataFolder::Get().Exists(FilePath())) {
      std::istringstream text(DataFolder::Get().Read(FilePath()).value_or(""));
      for (std::string line; std::getline(text, line);) {
        if (!line.empty()) earlier.push_back(std::move(line));
      }
    }
    // Earlier lines go in front of events already noted in this run, which keeps the list oldest
    // first.
    lines_.insert(lines_.begin(), earlier.begin(), earlier.end());
    KeepNewest();
  }
  Note("Analytics started on channel " + channel_ + " with " + std::to_string(lines_.size()) +
       " waiting events");
  Flush();
}

void FileAnalytics::Event(const std::string& id) {
  Append(id, nullptr);
}

void FileAnalytics::Event(const std::string& id, const std::string& label) {
  Append(id, &label);
}

void FileAnalytics::Append(const std::string& id, const std::string* label) {
  Json line = Json::object();
  line["event"] = id;
  if (label != nullptr) line["label"] = *label;
  line["time"] = DeviceClock::Get().NowUnixSeconds();
  line["installation"] = DeviceInfo::Get().DeviceId();
  line["channel"] = channel_;
  lines_.push_back(line.dump());
  Note("Analytics event " + id);
  KeepNewest();
  // Saved before Flush, so the event is on disk before any request carries it.
  Save();
  Flush();
}

void FileAnalytics::KeepNewest() {
  // Trimming the front during a send would make SendBatch erase lines that were never sent.
  if (sending_ || lines_.size() <= MaxWaitingEvents) return;
  const size_t dropped = lines_.size() - MaxWaitingEvents;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(dropped));
  Log::Write("Analytics: " + std::to_string(dropped) + " oldest events dropped; " +
             std::to_string(MaxWaitingEvents) + " wait for a collector");
}

void FileAnalytics::Save() const {
  std::string text;
  for (const std::string& line : lines_) text += line + '\n';
  if (!DataFolder::Get().Write(FilePath(), text)) Log::Write("The analytics file cannot be written");
}

void FileAnalytics::Flush() {
  if (!loaded_ || !collector_ || sending_) return;
  const size_t maxLines = collector_->MaxBatchLines();
  const size_t maxBytes = collector_->MaxBatchBytes();
  size_t count = 0;
  size_t bytes = 0;
  size_t dropped = 0;
  while (count < lines_.size() && count < maxLines) {
    const std::string& line = lines_[count];
    // The extra byte is the newline that SendBatch puts after each line.
    const size_t lineBytes = line.size() + 1;
    // Such a line would fail every batch it is in, and every one after it.
    if (lineBytes > maxBytes || !collector_->Takes(line)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(count));
      ++dropped;
      // The erase moved the next line to index `count`, so the index stays.
      continue;
    }
    // With a limit of 100 bytes, lines of 60 and 50 count as 61 and 51; the sum of 112 is too
    // much, so only the first goes. A first line always fits, having passed the check above.
    if (bytes + lineBytes > maxBytes) break;
    bytes += lineBytes;
    ++count;
  }
  if (dropped > 0) {
    Log::Write("Analytics: " + std::to_string(dropped) +
               " events that the collector does not take were dropped");
    Save();
  }
  if (count == 0) return;
  // Set before the sequence exists, so that no second batch can start with the same lines.
  sending_ = true;
  StartSequence(SendBatch(count));
}

Sequence FileAnalytics::SendBatch(size_t count) {
  HttpRequest request;
  request.method = "POST";
  for (size_t i = 0; i < count; ++i) request.body += lines_[i] + '\n';
  collector_->Address(request);
  request.headers.emplace_back("Content-Type", "application/x-ndjson");
  request.headers.emplace_back("App-Key", appKey_);
  request.timeoutSeconds = 15;
  const auto exchange = HttpClient::Get().Send(std::move(request));
  // Named, not a temporary: GCC 12 destroys a temporary awaiter's lambda twice.
  const WaitUntil answered{[exchange] { return exchange->done; }};
  co_await answered;
  // Cleared on success and failure alike, or no later Flush would send again.
  sending_ = false;
  if (!exchange->result.ok) {
    // The lines stay in the file; the next event or the next start tries again.
    Note("Analytics batch not accepted: " + exchange->result.error);
    co_return;
  }
  // Events added during the wait stand behind these `count` lines and stay.
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  Note("Analytics batch of " + std::to_string(count) + " events accepted");
  Save();
  // Goes on until the waiting lines are gone; a failed batch returns earlier and so does not retry
  // in a loop.
  Flush();
}

void FileAnalytics::Note(const std::string& line) const {
  if (logEnabled_) Log::Write(line);
}

std::string FileAnalytics::FilePath() const {
  return DataFolder::Get().Path() + FileName;
}

}  // namespace Platform
