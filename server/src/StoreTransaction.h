#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StoreRows.h"

namespace Kestrune::Zentavo::Server {

// One unit of work on the store: everything read and written through it commits together or, when it
// is destroyed without `Commit`, not at all.
class StoreTransaction {
 public:
  virtual ~StoreTransaction() = default;

  // The player of `device`; stores that serve several processes lock its row until the end.
  virtual std::optional<PlayerRow> FindPlayer(std::string_view device) = 0;
  // Stores a new player and gives its id; none when another transaction stored the device first.
  virtual std::optional<std::int64_t> InsertPlayer(const PlayerRow& player) = 0;
  // Replaces the row of `player.id`.
  virtual void UpdatePlayer(const PlayerRow& player) = 0;

  // The player's score in `period`.
  virtual std::optional<ScoreRow> FindScore(std::int64_t period, std::int64_t playerId) = 0;
  // The player's score in the latest period before `period` in which they scored.
  virtual std::optional<ScoreRow> LatestScoreBefore(std::int64_t playerId, std::int64_t period) = 0;
  // Inserts or replaces the row of (period, player).
  virtual void SaveScore(const ScoreRow& score) = 0;
  // Saves `score` as a rise: its reached_seq becomes the next value of the store-wide sequence that
  // orders score rises, which it gives.
  virtual std::int64_t SaveRisenScore(const ScoreRow& score) = 0;
  // The place of `score` in its period's table (1 = best), 0 when it has no stars.
  virtual int PlaceOf(const ScoreRow& score) = 0;
  // The best `limit` scores of `period` with a star or more, best first.
  virtual std::vector<RankEntry> Table(std::int64_t period, int limit) = 0;

  // Stores analytics event lines of `device`.
  virtual void AddEvents(std::string_view device, const std::vector<std::string_view>& lines,
                         std::int64_t receivedAt) = 0;

  // How many event lines `device` has stored since `since`.
  virtual std::int64_t CountEvents(std::string_view device, std::int64_t since) = 0;
  // Deletes up to `limit` event rows received before `before` and gives how many went.
  virtual std::int64_t DeleteEventsBefore(std::int64_t before, int limit) = 0;
  // Deletes up to `limit` score rows of the ranking periods before `period` and gives how many went.
  virtual std::int64_t DeleteScoresBefore(std::int64_t period, int limit) = 0;
  // Deletes the per-score counts of the periods before `period`, once their score rows are gone.
  virtual void DeleteScoreCountsBefore(std::int64_t period) = 0;

  // Makes everything of this transaction durable; nothing may be done through it afterwards.
  virtual void Commit() = 0;
};

}  // namespace Kestrune::Zentavo::Server
