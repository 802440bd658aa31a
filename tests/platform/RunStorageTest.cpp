#include <gtest/gtest.h>

#include <string>

#include "RunStorageOtherSource.h"
#include "platform/RunStorage.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// A class private to this source; the other source has one of the same name and another layout.
struct Registry {
  std::string name = "this source";
};

TEST(RunStorageTest, ClassesOfTheSameNameInTwoSourcesEachGetTheirOwnObject) {
  HeadlessApp app;
  RunStorage::Get<Registry>().name += ", changed";
  EXPECT_EQ(RunStorageOtherSource::RegistryName(), "the other source");
  EXPECT_EQ(RunStorage::Get<Registry>().name, "this source, changed");
}

}  // namespace
