#pragma once

#include <cstdint>

#include "board/DoubleIndex.h"
#include "platform/SceneNode.h"

// The record of one block on the board. A move never changes a record: it replaces it with one for
// the new anchor cell.
class BlockInfo {
 public:
  BlockInfo(Platform::SceneNode* tf, DoubleIndex di, int32_t style, int32_t type, int32_t length);

  // The block code of a record with these fields: 1 goal block, 2 and 3 horizontal, 4 and 5
  // vertical (length 2 and 3); 0 for any other combination.
  static int32_t GetId(int32_t style, int32_t type, int32_t length);

  // The block's root scene node; not owned by the record.
  Platform::SceneNode* TF() const { return tf_.Get(); }
  // The anchor cell: the leftmost cell of a horizontal block, the topmost of a vertical one.
  DoubleIndex DI() const { return di_; }
  void SetDI(DoubleIndex di) { di_ = di; }
  // 1 horizontal, 0 vertical.
  int32_t Style() const { return style_; }
  // 1 goal block, 0 ordinary block.
  int32_t Type() const { return type_; }
  int32_t Length() const { return length_; }
  int32_t Id() const { return id_; }
  // The flat index of the anchor cell.
  int32_t DI02() const { return di_.Flat(); }
  // The step from one covered cell to the next: along the row or down the column.
  DoubleIndex AxisStep() const { return style_ == 1 ? DoubleIndex{0, 1} : DoubleIndex{1, 0}; }

 private:
  Platform::WeakRef<Platform::SceneNode> tf_;
  DoubleIndex di_;
  int32_t style_;
  int32_t type_;
  int32_t length_;
  int32_t id_;
};
