#pragma once

#include <string>
#include <vector>

namespace Platform {

// Splits UTF-8 text into the pieces a wrapped line may break after: each piece ends where a break
// is allowed, and a newline is a piece of its own. On the desktop the rule is Unicode's line
// breaking (libunibreak), so that a line never starts with 。、，！？ or a closing bracket nor ends with
// an opening one; the browser build, which has no libunibreak, uses BuiltInLineBreakPieces.
std::vector<std::string> LineBreakPieces(const std::string& text);

// A small rule for the same cases: a break after a space, and before and after a CJK character,
// except before closing punctuation and after opening punctuation.
std::vector<std::string> BuiltInLineBreakPieces(const std::string& text);

// The pieces of `text` when a break is allowed after byte i exactly where `breakAfter[i]` is set.
std::vector<std::string> SplitAtBreaks(const std::string& text, const std::vector<bool>& breakAfter);

}  // namespace Platform
