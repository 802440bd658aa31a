/*
 * Computes a block's code once, from style, type and length, so moving the anchor through SetDI
 * leaves it valid.
 */
#include "game/BlockInfo.h"

#include "board/BlockCode.h"

BlockInfo::BlockInfo(Platform::SceneNode* tf, DoubleIndex di, int32_t style, int32_t type, int32_t length)
    : tf_(tf), di_(di), style_(style), type_(type), length_(length), id_(GetId(style, type, length)) {}

int32_t BlockInfo::GetId(int32_t style, int32_t type, int32_t length) {
  return BlockCode::Of(style, type, length);
}
