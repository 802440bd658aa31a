/*
 * Computes a block's id from its constructor arguments rather than its members, so member order
 * cannot matter.
 */
#include "board/BlockInfo.h"

BlockInfo::BlockInfo(Platform::SceneNode* tf, DoubleIndex di, int32_t style, int32_t type, int32_t length)
    : tf_(tf), di_(di), style_(style), type_(type), length_(length), id_(GetId(style, type, length)) {}

// Type 1 wins whatever the style or length.
int32_t BlockInfo::GetId(int32_t style, int32_t type, int32_t length) {
  if (type == 1) return 1;
  if (style == 1 && length == 2) return 2;
  if (style == 1 && length == 3) return 3;
  if (style == 0 && length == 2) return 4;
  if (style == 0 && length == 3) return 5;
  return 0;
}
