#include "platform/ads_sim/AdsProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/TempAssetDir.h"

namespace {

namespace fs = std::filesystem;
using rt::adsim::AdsProfile;
using rt::adsim::Viewer;

TEST(AdsProfileTest, FieldsOverrideTheDefaultsAndTheRestStays) {
  std::string error;
  auto profile = rt::adsim::ParseAdsProfile(nlohmann::json::parse(R"({
      "primary": {"rewarded": {"fill": 0.25, "viewer": "skip", "seconds": 3}},
      "secondary": {"initializes": false, "initSeconds": 2, "banner": {"loadSeconds": 0}}})"),
                                            error);
  ASSERT_TRUE(profile) << error;
  EXPECT_EQ(profile->primary.rewarded.fill, 0.25f);
  EXPECT_EQ(profile->primary.rewarded.viewer, Viewer::Skip);
  EXPECT_EQ(profile->primary.rewarded.seconds, 3);
  EXPECT_EQ(profile->primary.rewarded.loadSeconds, 1) << "left at its default";
  EXPECT_EQ(profile->primary.banner.fill, 1);
  EXPECT_FALSE(profile->secondary.initializes);
  EXPECT_EQ(profile->secondary.initSeconds, 2);
  EXPECT_EQ(profile->secondary.banner.loadSeconds, 0);
}

TEST(AdsProfileTest, MalformedProfilesNameTheField) {
  struct Row {
    const char* json;
    const char* error;
  } rows[] = {
      {R"([])", "/: must be an object"},
      {R"({"tertiary": {}})", "/tertiary: unknown field"},
      {R"({"primary": 3})", "/primary: must be an object"},
      {R"({"primary": {"initializes": true}})", "/primary/initializes: unknown field"},
      {R"({"primary": {"banner": {"fil": 1}}})", "/primary/banner/fil: unknown field"},
      {R"({"primary": {"rewarded": {"fill": 2}}})", "/primary/rewarded/fill: must be between 0 and 1"},
      {R"({"primary": {"rewarded": {"fill": "all"}}})", "/primary/rewarded/fill: must be a number"},
      {R"({"secondary": {"interstitial": {"showFailure": -0.1}}})",
       "/secondary/interstitial/showFailure: must be between 0 and 1"},
      {R"({"secondary": {"banner": {"loadSeconds": -1}}})",
       "/secondary/banner/loadSeconds: must be at least 0"},
      {R"({"secondary": {"rewarded": {"seconds": 0}}})", "/secondary/rewarded/seconds: must be above 0"},
      {R"({"secondary": {"rewarded": {"seconds": 2e9}}})",
       "/secondary/rewarded/seconds: must be at most 1000000000"},
      {R"({"secondary": {"initSeconds": 1e10}})", "/secondary/initSeconds: must be at most 1000000000"},
      // Above 0 as written, but 0 as the float the simulator keeps.
      {R"({"secondary": {"rewarded": {"seconds": 1e-50}}})", "/secondary/rewarded/seconds: must be above 0"},
      {R"({"primary": {"banner": {"a/b~c": 1}}})", "/primary/banner/a~1b~0c: unknown field"},
      {R"({"line\nbreak\u001b": 1})", "/line\\u000abreak\\u001b: unknown field"},
      {R"({"secondary": {"rewarded": {"viewer": "stare"}}})",
       "/secondary/rewarded/viewer: must be \"watch\", \"skip\" or \"user\""},
      {R"({"secondary": {"initializes": 1}})", "/secondary/initializes: must be true or false"},
  };
  for (const Row& row : rows) {
    std::string error;
    EXPECT_FALSE(rt::adsim::ParseAdsProfile(nlohmann::json::parse(row.json), error)) << row.json;
    EXPECT_EQ(error, row.error) << row.json;
  }
}

TEST(AdsProfileTest, FileErrorsNameTheFile) {
  test::TempAssetDir dir;
  const fs::path broken = dir.Path() / "broken.json";
  const fs::path wrong = dir.Path() / "wrong.json";
  std::ofstream(broken) << R"({"primary": )";
  std::ofstream(wrong) << R"({"primary": {"banner": {"fill": 7}}})";
  const fs::path overflow = dir.Path() / "overflow.json";
  std::ofstream(overflow) << R"({"primary": {"banner": {"fill": 1e400}}})";
  std::string error;
  EXPECT_FALSE(rt::adsim::LoadAdsProfile(broken, error));
  EXPECT_EQ(error, broken.string() + ": /: not valid JSON (at byte 13)");
  EXPECT_FALSE(rt::adsim::LoadAdsProfile(wrong, error));
  EXPECT_EQ(error, wrong.string() + ": /primary/banner/fill: must be between 0 and 1");
  EXPECT_FALSE(rt::adsim::LoadAdsProfile(overflow, error));
  EXPECT_EQ(error, overflow.string() + ": /: not valid JSON (a number out of range)");
  const fs::path twice = dir.Path() / "twice.json";
  std::ofstream(twice) << R"({"primary": {"banner": {"fill": 0, "fill": 1}}})";
  EXPECT_FALSE(rt::adsim::LoadAdsProfile(twice, error));
  EXPECT_EQ(error, twice.string() + ": /primary/banner/fill: duplicate key; only one value per key");
  const fs::path marked = dir.Path() / "marked.json";
  std::ofstream(marked) << "\xEF\xBB\xBF"
                        << R"({"primary": {"banner": {"fill": 0.5}}})";
  EXPECT_TRUE(rt::adsim::LoadAdsProfile(marked, error)) << error << " (a byte-order mark is allowed)";
  EXPECT_FALSE(rt::adsim::LoadAdsProfile(dir.Path() / "missing.json", error));
  EXPECT_EQ(error, (dir.Path() / "missing.json").string() + ": cannot be read");
}

TEST(AdsProfileTest, ShippedProfilesAreValid) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ILLUSIONS_SOURCE_DIR) / "assets" / "ads")) {
    std::string error;
    EXPECT_TRUE(rt::adsim::LoadAdsProfile(entry.path(), error)) << error;
    ++count;
  }
  EXPECT_GE(count, 5);
}

}  // namespace
