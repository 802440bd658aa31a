#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LineBreaks.h"

namespace {

using Platform::BuiltInLineBreakPieces;
using Platform::LineBreakPieces;

struct Case {
  std::string text;
  std::vector<std::string> pieces;
};

// Where a wrapped line may break in the texts of the shipped languages: Chinese and Japanese never
// start a line with 。、，！？：or a closing bracket, nor end one with an opening bracket; Latin
// breaks after spaces; a newline is a piece of its own.
const Case kCases[] = {
    {"你好。世界", {"你", "好。", "世", "界"}},
    {"こんにちは、世界！", {"こ", "ん", "に", "ち", "は、", "世", "界！"}},
    {"价格：100元，谢谢", {"价", "格：", "100", "元，", "谢", "谢"}},
    {"「東京」へ", {"「東", "京」", "へ"}},
    {"（注）说明", {"（注）", "说", "明"}},
    {"二〇二六年…完", {"二", "〇", "二", "六", "年…", "完"}},
    {"我们——你们", {"我", "们", "——", "你", "们"}},
    {"안녕하세요 세계", {"안", "녕", "하", "세", "요 ", "세", "계"}},
    {"中文English混合", {"中", "文", "English", "混", "合"}},
    {"Level 10。", {"Level ", "10。"}},
    {"1,000円", {"1,000", "円"}},
    {"aaaa bbbb cccc", {"aaaa ", "bbbb ", "cccc"}},
    {"ab\ncd", {"ab", "\n", "cd"}},
    {"", {}},
};

TEST(LineBreaksTest, TheDesktopBreaksByUnicodesRules) {
  for (const Case& c : kCases) EXPECT_EQ(LineBreakPieces(c.text), c.pieces) << c.text;
  // Beyond the built-in rule: a break after a hyphen.
  EXPECT_EQ(LineBreakPieces("well-known word"), (std::vector<std::string>{"well-", "known ", "word"}));
}

TEST(LineBreaksTest, TheBrowsersBuiltInRuleAgreesOnTheseTexts) {
  for (const Case& c : kCases) EXPECT_EQ(BuiltInLineBreakPieces(c.text), c.pieces) << c.text;
}

}  // namespace
